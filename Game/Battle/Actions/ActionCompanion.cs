using NorvoEngine;

namespace Battle
{
    // A data component of an action prefab that finds the prefab's action when it wakes; its settings
    // are the prefab's.
    public class ActionCompanion : MonoBehaviour
    {
        public BattleAction action;
        public GameObject referenceA;
        public GameObject referenceB;
        public int valueA = 3;
        public int valueB = 2;

        protected virtual void Awake()
        {
            if (!action)
                action = GetComponent<BattleAction>();
        }
    }
}
