using NorvoEngine;

namespace World
{
    // Advances an animator by a number of seconds; UnscaledAnimator steps its animator through one.
    // A stepper ignores a missing animator.
    public interface IAnimatorStepper
    {
        void Step(Animator animator, float seconds);
    }
}
