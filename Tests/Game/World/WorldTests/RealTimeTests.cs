using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class RealTimeTests : SceneFixture
    {
        class RecordingStepper : IAnimatorStepper
        {
            public readonly List<float> steps = new List<float>();

            public void Step(Animator animator, float seconds) { steps.Add(seconds); }
        }

        class Host : MonoBehaviour
        {
        }

        class Waiter
        {
            public bool done;

            public IEnumerator Run(MonoBehaviour host, IEnumerator inner)
            {
                yield return host.StartCoroutine(inner);
                done = true;
            }
        }

        const float kFrame = 0.25f; // seconds per test frame
        RecordingStepper stepper;
        IAnimatorStepper engineStepper;

        [SetUp]
        public void UseStepper()
        {
            engineStepper = UnscaledAnimator.Stepper;
            stepper = new RecordingStepper();
            UnscaledAnimator.Stepper = stepper;
        }

        [TearDown]
        public void Restore()
        {
            UnscaledAnimator.Stepper = engineStepper;
            Time.timeScale = 1f;
        }

        UnscaledAnimator MakeAnimated()
        {
            GameObject animated = Make("Animated");
            return animated.AddComponent<UnscaledAnimator>();
        }

        [TestCase(1f)]
        [TestCase(0.5f)]
        public void ARunningScaleLeavesTheAnimatorToTheEngine(float scale)
        {
            MakeAnimated();
            Time.timeScale = scale;
            Frames.Run(3, kFrame);
            Assert.IsEmpty(stepper.steps);
        }

        [Test]
        public void WhilePausedTheEngineStepperAdvancesARealAnimator()
        {
            UnscaledAnimator.Stepper = engineStepper;
            UnscaledAnimator unscaled = MakeAnimated();
            Animator animator = unscaled.gameObject.AddComponent<Animator>();
            animator.runtimeAnimatorController = AnimatorHost.MakeController();
            unscaled.animator = animator;
            Time.timeScale = 0f;
            Frames.Run(1, kFrame);
            float before = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
            Frames.Run(2, kFrame);
            float after = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
            Assert.AreEqual(2 * kFrame, after - before, 1e-4f);
        }

        [Test]
        public void WhilePausedTheAnimatorMovesByRealTime()
        {
            UnscaledAnimator unscaled = MakeAnimated();
            Frames.Run(1, kFrame);
            Time.timeScale = 0f;
            Frames.Run(2, kFrame);
            Assert.AreEqual(2, stepper.steps.Count);
            Assert.AreEqual(kFrame, stepper.steps[1], 1e-4f);
            Assert.AreEqual(kFrame, unscaled.realDelta, 1e-4f);
        }

        [Test]
        public void AClockThatWentBackGivesNoTime()
        {
            UnscaledAnimator unscaled = MakeAnimated();
            Time.timeScale = 0f;
            unscaled.lastRealTime = Time.realtimeSinceStartup + 100f;
            Frames.Run(1, kFrame);
            Assert.AreEqual(0f, unscaled.realDelta);
            CollectionAssert.AreEqual(new[] { 0f }, stepper.steps);
        }

        [Test]
        public void ARealtimeWaitEndsAfterRealTimeWhilePaused()
        {
            Host host = Make("Waiting host").AddComponent<Host>();
            Time.timeScale = 0f;
            var waiter = new Waiter();
            host.StartCoroutine(waiter.Run(host, new RealtimeWait(1.5f)));
            Frames.Run(5, kFrame);
            Assert.IsFalse(waiter.done, "1.25 s have passed");
            Frames.Run(2, kFrame);
            Assert.IsTrue(waiter.done);
        }

        [Test]
        public void WaitingNoTimeEndsAtTheFirstStep()
        {
            Assert.IsFalse(new RealtimeWait(0f).MoveNext());
            Assert.IsFalse(new RealtimeWait(-1f).MoveNext());
        }

        [Test]
        public void ALaterPersistentRootRemovesItsOwnObject()
        {
            PersistentRoot.Exists = false;
            GameObject first = Make("First root");
            first.AddComponent<PersistentRoot>();
            Assert.IsTrue(PersistentRoot.Exists);
            GameObject later = Make("Later root");
            later.AddComponent<PersistentRoot>();
            Frames.Run(1);
            Assert.IsTrue(first, "the first survives");
            Assert.IsFalse(later, "the later one destroyed itself");
            PersistentRoot.Exists = false;
        }
    }
}
