using NorvoEngine;

namespace Flow
{
    // The state names the panels' animators share, and a play that a panel without an animator (or
    // one without a controller) skips.
    public static class PanelAnimation
    {
        public const string ShowState = "Show";
        public const string HideState = "Hide";
        public const string PulseState = "Pulse";
        public const string CompletedState = "Completed";

        public static void Play(Animator animator, string state)
        {
            if (animator && animator.runtimeAnimatorController)
                animator.Play(state);
        }

        // From the start of the state, on whichever layer holds it.
        public static void Restart(Animator animator, string state)
        {
            if (animator && animator.runtimeAnimatorController)
                animator.Play(state, -1, 0f);
        }
    }
}
