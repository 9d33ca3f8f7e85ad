using NorvoEngine;

namespace World
{
    // The engine's animator stepping: one immediate evaluation of the animator by that many seconds.
    public class EngineAnimatorStepper : IAnimatorStepper
    {
        public void Step(Animator animator, float seconds)
        {
            if (animator != null)
                animator.Update(seconds);
        }
    }
}
