using NorvoEngine;

namespace World
{
    // The room event of a boss fought in stages: its own sequence sets stageCleared; the current one is
    // reachable through Instance while it is awake.
    public class StagedBossEvent : MonoBehaviour
    {
        static StagedBossEvent instance;
        public bool stageCleared;

        public static StagedBossEvent Instance { get { return instance; } }

        void Awake() { instance = this; }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }
    }
}
