using System.Collections;
using NorvoEngine;

namespace World
{
    // Keeps an animator moving in real time while the game is paused (time scale 0); at any other
    // scale the engine drives it as usual.
    public class UnscaledAnimator : MonoBehaviour
    {
        public Animator animator;
        public float lastRealTime;
        // Real seconds since the previous update, never below 0.
        public float realDelta;

        // How the animator is advanced by hand.
        public static IAnimatorStepper Stepper = new EngineAnimatorStepper();

        void Awake() { lastRealTime = Time.realtimeSinceStartup; }

        void OnEnable() { lastRealTime = Time.realtimeSinceStartup; }

        protected virtual void Update()
        {
            float now = Time.realtimeSinceStartup;
            realDelta = now - lastRealTime;
            lastRealTime = now;
            if (realDelta < 0f)
                realDelta = 0f;
            if (Time.timeScale == 0f && Stepper != null)
                Stepper.Step(animator, realDelta);
        }
    }
}
