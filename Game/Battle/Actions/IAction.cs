using Object = NorvoEngine.Object;

namespace Battle
{
    // What can be chosen in battle: an attack, an ability, an item use. A read-only description; no
    // property changes state when read.
    public interface IAction
    {
        int PartyPointCost { get; } // party points that choosing the action costs
        string IconName { get; }
        string Title { get; }
        string DescriptionKey { get; }
        string SecondTitle { get; }
        string SecondDescriptionKey { get; }
        string ActionName { get; } // the key of the action's button
        string Category { get; } // the command menu's group; "" for a plain button
        bool FlagA { get; }
        bool FlagB { get; }
        int TargetSide { get; }
        int TargetGroup { get; }
        int TargetFilter { get; } // bits tested against the candidates' combat flags
        int CounterExempt { get; } // not 0: blocked hits of the action are not struck back
        Object ActionPrefab { get; }
    }
}
