using Object = NorvoEngine.Object;

namespace Battle
{
    // An item that can be used as an action; its cost takes no class-wide modifier.
    public class ItemDescriptor : Item, IAction
    {
        public string secondTitle;
        public string secondDescriptionKey;
        public string actionName = "";
        public Object actionPrefab;
        public int cost;
        public bool flagA;
        public bool flagB;
        public int targetSide;
        public int targetGroup;
        public int targetFilter;
        public int counterExempt;
        public bool usableInBattle = true;
        public bool usableInField = true;
        public int kind;
        public bool actOnPickup; // a dropped one runs its action when collected instead of being kept
        public bool stealable;   // the item carrier's theft may take it

        public int PartyPointCost { get { return cost; } }
        public string IconName { get { return iconName; } }
        public string Title { get { return title; } }
        public string DescriptionKey { get { return descriptionKey; } }
        public string SecondTitle { get { return secondTitle; } }
        public string SecondDescriptionKey { get { return secondDescriptionKey; } }
        public string ActionName { get { return actionName; } }
        public string Category { get { return ""; } }
        public bool FlagA { get { return flagA; } }
        public bool FlagB { get { return flagB; } }
        public int TargetSide { get { return targetSide; } }
        public int TargetGroup { get { return targetGroup; } }
        public int TargetFilter { get { return targetFilter; } }
        public int CounterExempt { get { return counterExempt; } }
        public Object ActionPrefab { get { return actionPrefab; } }
    }
}
