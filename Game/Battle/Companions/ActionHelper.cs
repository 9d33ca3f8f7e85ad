using NorvoEngine;

namespace Battle
{
    // The per-character state that actions keep between their steps.
    public class ActionHelper : MonoBehaviour
    {
        public void ResetHelper() {}
    }
}
