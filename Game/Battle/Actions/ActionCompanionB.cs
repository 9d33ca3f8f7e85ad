using NorvoEngine;

namespace Battle
{
    public class ActionCompanionB : ActionCompanion
    {
        public GameObject referenceC;
        public GameObject referenceD;
        public GameObject referenceE;

        // A message the prefab's animation sends; nothing to do on it.
        public void OnActionCue() {}
    }
}
