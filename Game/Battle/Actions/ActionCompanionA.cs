using NorvoEngine;

namespace Battle
{
    public class ActionCompanionA : ActionCompanion
    {
        public GameObject referenceC;
        public GameObject referenceD;
        public int valueC = 1;
        public float factor = 1.0f;
    }
}
