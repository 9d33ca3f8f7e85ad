using System.Collections;
using NUnit.Framework;
using NorvoEngine;
using Persistence;

namespace NorvoTests
{
    [TestFixture]
    public class CoroutineGroupTests : SceneFixture
    {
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

        static IEnumerator Frames(int count)
        {
            for (int frame = 0; frame < count; ++frame)
                yield return null;
        }

        // Frames stepped until the group's wait ends.
        int FramesUntil(IEnumerator wait, Host host, int limit = 30)
        {
            var waiter = new Waiter();
            host.StartCoroutine(waiter.Run(host, wait));
            int frames = 0;
            while (!waiter.done && frames < limit)
            {
                NorvoTests.Frames.Run(1);
                ++frames;
            }
            return frames;
        }

        Host MakeHost() { return Make("Coroutine host").AddComponent<Host>(); }

        [Test]
        public void AnEmptyGroupEndsAtOnce()
        {
            Assert.IsFalse(new CoroutineGroup().RunAll(MakeHost()).MoveNext(), "no frame is waited");
        }

        [Test]
        public void RunAllEndsWithTheLongestRoutine()
        {
            Host host = MakeHost();
            var group = new CoroutineGroup();
            group.Add(Frames(1));
            group.Add(Frames(3));
            Assert.AreEqual(3, FramesUntil(group.RunAll(host), host));
            Assert.AreEqual(0, group.routines.Count);
        }

        [Test]
        public void ARoutineAddedDuringTheWaitIsNotStartedButWaitedFor()
        {
            Host host = MakeHost();
            var group = new CoroutineGroup();
            group.Add(Frames(1));
            var waiter = new Waiter();
            host.StartCoroutine(waiter.Run(host, group.RunAll(host)));
            IEnumerator late = Frames(1);
            group.Add(late);
            NorvoTests.Frames.Run(5);
            Assert.IsFalse(waiter.done, "the late routine was never started");
            group.routines.Remove(late);
            NorvoTests.Frames.Run(2);
            Assert.IsTrue(waiter.done);
        }

        [Test]
        public void AddAndStartRunsTheRoutineAtOnce()
        {
            Host host = MakeHost();
            var group = new CoroutineGroup();
            group.AddAndStart(Frames(2), true, host);
            Assert.AreSame(host, group.host);
            Assert.AreEqual(2, FramesUntil(group.WaitAll(), host));
        }
    }
}
