using System.Collections.Generic;

namespace Battle
{
    // The action that marks characters. Its class-wide table holds the identifiers (object names) of the
    // characters registered for marking; a marked character carries a TargetMarker.
    public class MarkingAction : BattleAction
    {
        public static readonly HashSet<string> registered = new HashSet<string>();

        public static bool IsRegistered(string identifier) { return identifier != null && registered.Contains(identifier); }
    }
}
