using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // The exploration level's one component, beside the battle controller: it owns the party (the member
    // at index 0 leads). For now the party and the level layout the battle reads.
    public class ExplorationManager : MonoBehaviour
    {
        static ExplorationManager instance;

        public List<PlayerCharacter> party = new List<PlayerCharacter>();
        public LevelLayout layout;
        public ItemTable itemTable;

        public static ExplorationManager Instance { get { return instance; } }

        void Awake()
        {
            instance = this;
            if (!layout)
                layout = GetComponent<LevelLayout>();
        }

        public List<PlayerCharacter> GetParty() { return party; }

        public LevelLayout GetLayout()
        {
            if (!layout)
                layout = GetComponent<LevelLayout>();
            return layout;
        }
    }
}
