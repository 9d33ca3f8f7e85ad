using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class TimedRemovalTests : SceneFixture
    {
        TimedRemoval MakeTimed(int mode, bool usePool, float delay = 0.5f)
        {
            GameObject timed = Make("Timed");
            timed.SetActive(false);
            TimedRemoval removal = timed.AddComponent<TimedRemoval>();
            removal.mode = mode;
            removal.usePool = usePool;
            removal.delay = delay;
            return removal;
        }

        [Test]
        public void TheDefaultsAreOneSecondAndDestroying()
        {
            TimedRemoval removal = Make("Defaults").AddComponent<TimedRemoval>();
            Assert.AreEqual(1f, removal.delay);
            Assert.AreEqual(TimedRemoval.kModeDestroy, removal.mode);
            Assert.IsFalse(removal.usePool);
        }

        [TestCase(TimedRemoval.kModeDestroy, false)]
        [TestCase(TimedRemoval.kModePoolOrDestroy, false)]
        [TestCase(7, false)]
        public void DestroyingModesDestroyTheObjectOnceTheDelayIsUp(int mode, bool usePool)
        {
            TimedRemoval removal = MakeTimed(mode, usePool);
            GameObject timed = removal.gameObject;
            timed.SetActive(true);
            Frames.Run(8, 0.05f);
            Assert.IsTrue(timed, "0.4 s in");
            Frames.Run(4, 0.05f);
            Assert.IsFalse(timed);
        }

        [Test]
        public void DeactivatingPutsTheObjectUnderItsReturnParentWhenOneIsSet()
        {
            TimedRemoval alone = MakeTimed(TimedRemoval.kModeDeactivate, false);
            TimedRemoval parented = MakeTimed(TimedRemoval.kModeDeactivate, false);
            Transform home = Make("Home").transform;
            parented.returnParent = home;
            alone.gameObject.SetActive(true);
            parented.gameObject.SetActive(true);
            Frames.Run(12, 0.05f);
            Assert.IsTrue(alone);
            Assert.IsFalse(alone.gameObject.activeSelf);
            Assert.IsNull(alone.transform.parent);
            Assert.IsFalse(parented.gameObject.activeSelf);
            Assert.AreSame(home, parented.transform.parent);
        }

        [TestCase(TimedRemoval.kModePool, false)]
        [TestCase(TimedRemoval.kModePoolOrDestroy, true)]
        public void PoolModesHandTheObjectBackOnceAndEachEnableCountsAgain(int mode, bool usePool)
        {
            TimedRemoval prefab = MakeTimed(mode, usePool);
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            ObjectPool pool = poolObject.AddComponent<ObjectPool>();
            pool.preloads.Add(new PoolPreloadEntry {prefab = prefab.gameObject, count = 1});
            poolObject.SetActive(true);
            GameObject spawned = pool.Spawn("Timed", true, Vector3.zero, false);
            spawned.GetComponent<TimedRemoval>().delay = 0.2f;
            spawned.SetActive(true);
            LogCapture.Start();
            Frames.Run(10, 0.05f);
            StringAssert.DoesNotContain("given back twice", LogCapture.Stop());
            Assert.IsFalse(spawned.activeSelf);
            Assert.AreSame(pool.transform, spawned.transform.parent);

            Assert.AreSame(spawned, pool.Spawn("Timed", true, Vector3.zero, true));
            Assert.AreEqual(0.2f, spawned.GetComponent<TimedRemoval>().GetRemaining(), "enabling restarts the count");
            Frames.Run(6, 0.05f);
            Assert.IsFalse(spawned.activeSelf);
        }

        [Test]
        public void APoolModeWithoutAPoolOnlyHidesTheObject()
        {
            TimedRemoval removal = MakeTimed(TimedRemoval.kModePool, false, 0.1f);
            removal.gameObject.SetActive(true);
            Frames.Run(4, 0.05f);
            Assert.IsTrue(removal);
            Assert.IsFalse(removal.gameObject.activeSelf);
        }
    }
}
