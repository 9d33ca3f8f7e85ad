using System.Collections.Generic;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace Battle
{
    // An ability a party member can learn and choose in battle, with its upgrade tiers. The game only
    // reads it, apart from the class-wide cost modifier that the battle controller sets.
    public class Ability : ScriptableObject, IAction
    {
        public string title;
        public string descriptionKey = "";
        public string iconName;
        public List<AbilityUpgrade> upgrades = new List<AbilityUpgrade>();
        public string secondTitle;
        public string secondDescriptionKey;
        public string actionName = "";
        public Object actionPrefab;
        public int baseCost;
        public bool flagA;
        public bool flagB;
        public int targetSide;
        public int targetGroup;
        public int targetFilter = 1;
        public int counterExempt;
        public string category = ""; // abilities of one category share a group button in the command menu
        public int maxUses = -1; // uses per battle, -1 unlimited

        // Added to the base cost of every ability; only the battle controller writes it.
        public static int costModifier;

        public int PartyPointCost { get { return Mathf.Max(0, baseCost + costModifier); } }
        public string IconName { get { return iconName; } }
        public string Title { get { return title; } }
        public string DescriptionKey { get { return descriptionKey; } }
        public string SecondTitle { get { return secondTitle; } }
        public string SecondDescriptionKey { get { return secondDescriptionKey; } }
        public string ActionName { get { return actionName; } }
        public string Category { get { return category ?? ""; } }
        public bool FlagA { get { return flagA; } }
        public bool FlagB { get { return flagB; } }
        public int TargetSide { get { return targetSide; } }
        public int TargetGroup { get { return targetGroup; } }
        public int TargetFilter { get { return targetFilter; } }
        public int CounterExempt { get { return counterExempt; } }
        public Object ActionPrefab { get { return actionPrefab; } }
    }
}
