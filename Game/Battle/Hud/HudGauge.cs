using System;
using System.Collections;
using NorvoEngine;

namespace Battle
{
    // The battle HUD's gauge that the player stops with one tap. Its needle climbs one step every
    // stepSeconds and drops back to step 0 past the top, raising Stepped for each step it reaches; the
    // step it was stopped on gives the result through kResultForStep. Untouched for timeLimit seconds it
    // ends with result 0. Pooled; the move that spawns it runs its sequence and unsubscribes afterwards.
    public class HudGauge : MonoBehaviour
    {
        // Result 0, 1 or 2 for each step of the needle: only the top step is the best.
        public static readonly int[] kResultForStep = { 0, 0, 0, 1, 1, 2 };
        public const string kHideState = TargetMarker.kHideState;

        public Animator animator;
        public Transform needle;          // moved stepWidth along its local x per step, when set
        public float stepWidth = 20f;
        public float stepSeconds = 0.15f; // seconds per step
        public float timeLimit = 3.0f;    // seconds
        public event Action<int> Stepped;
        int step;
        int result;

        public void Show() { gameObject.SetActive(true); }

        // With an animator its hide state takes the gauge away; without one it goes at once, so that it
        // never stands over the blows that follow it.
        public void Hide()
        {
            if (animator)
                animator.Play(kHideState);
            else
                gameObject.SetActive(false);
        }

        public int GetStep() { return step; }

        public int GetResult() { return result; }

        public static int ResultFor(int stoppedStep)
        {
            return stoppedStep >= 0 && stoppedStep < kResultForStep.Length ? kResultForStep[stoppedStep] : 0;
        }

        public IEnumerator Run()
        {
            step = 0;
            result = 0;
            float elapsed = 0f, sinceStep = 0f;
            Raise(step);
            while (true)
            {
                yield return null;
                if (BattleAction.PointerWentDown())
                {
                    result = ResultFor(step);
                    yield break;
                }
                float dt = Time.deltaTime;
                elapsed += dt;
                if (elapsed >= timeLimit)
                    yield break;
                sinceStep += dt;
                while (stepSeconds > 0f && sinceStep >= stepSeconds)
                {
                    sinceStep -= stepSeconds;
                    step = (step + 1) % kResultForStep.Length;
                    Raise(step);
                }
            }
        }

        void Raise(int reached)
        {
            if (needle)
                needle.localPosition = new Vector3(reached * stepWidth, 0f, 0f);
            Action<int> stepped = Stepped;
            if (stepped != null)
                stepped(reached);
        }
    }
}
