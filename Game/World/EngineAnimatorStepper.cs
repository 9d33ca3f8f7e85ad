using NorvoEngine;

namespace World
{
    // The engine's animator stepping. The engine's Animator cannot be advanced from scripts yet, so an
    // animator is left where it is until that call exists.
    public class EngineAnimatorStepper : IAnimatorStepper
    {
        public void Step(Animator animator, float seconds) {}
    }
}
