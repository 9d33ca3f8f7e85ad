using System.Collections;
using NorvoEngine;

namespace Battle
{
    // Awards experience to every party member; members that gain a level show it.
    public class ExperienceItemAction : ItemAction
    {
        public int experience = -1; // nothing is awarded until the item's data sets an amount

        public override IEnumerator Perform() { return Run(Award()); }

        IEnumerator Award()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            if (!manager || experience <= 0)
                yield break;
            foreach (PlayerCharacter member in manager.party)
            {
                CharacterLevel level = member ? member.characterLevel : null;
                if (!level)
                    continue;
                level.LevelGained += OnLevelGained;
                level.AddXP(experience);
                level.LevelGained -= OnLevelGained;
            }
        }

        static void OnLevelGained(BattleCharacter character, int reached)
        {
            Debug.Log((character ? character.name : "A member") + " reached level " + reached);
        }
    }
}
