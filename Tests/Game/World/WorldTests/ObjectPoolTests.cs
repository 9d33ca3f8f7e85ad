using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class ObjectPoolTests : SceneFixture
    {
        class Marker : MonoBehaviour
        {
        }

        GameObject prefab;
        ObjectPool pool;

        [SetUp]
        public void MakePool()
        {
            prefab = Make("Spark");
            prefab.AddComponent<Marker>();
            prefab.SetActive(false);
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            pool.preloads.Add(new PoolPreloadEntry { prefab = prefab, count = 2 });
            poolObject.SetActive(true);
        }

        [TearDown]
        public void DestroySpawned()
        {
            foreach (Marker marker in Object.FindObjectsOfType<Marker>())
                if (marker && marker.gameObject != prefab)
                    Object.DestroyImmediate(marker.gameObject);
        }

        GameObject Spawn(bool onlyPooled = false) { return pool.Spawn("Spark", onlyPooled, Vector3.zero, true); }

        [Test]
        public void WakingPreloadsTheEntriesUnderThePool()
        {
            Assert.AreSame(pool, ObjectPool.GetInstance());
            Assert.IsTrue(pool.IsReady());
            Assert.IsTrue(pool.HasPrefab("Spark"));
            Assert.AreSame(prefab, pool.GetPrefab("Spark"));
            Assert.IsNull(pool.GetPrefab("Smoke"));
            Assert.AreEqual(2, pool.transform.childCount);
            Transform first = pool.transform.GetChild(0);
            Assert.AreEqual("Spark", first.name, "instances carry the prefab's name");
            Assert.IsFalse(first.gameObject.activeSelf);
        }

        [Test]
        public void SpawnDetachesAndPlacesThePooledInstance()
        {
            GameObject spawned = pool.Spawn("Spark", true, new Vector3(1, 2, 3), true);
            Assert.IsNotNull(spawned);
            Assert.IsNull(spawned.transform.parent);
            Assert.AreEqual(new Vector3(1, 2, 3), spawned.transform.position);
            Assert.IsTrue(spawned.activeSelf);
            Assert.IsNull(pool.Spawn("Smoke", false, Vector3.zero, true), "unknown names spawn nothing");
            Assert.IsNotNull(pool.SpawnAs<Marker>("Spark", false));
            Assert.IsNull(pool.SpawnAs<Marker>("Smoke", false));
        }

        [Test]
        public void OnlyPooledOnAnExhaustedPoolInstantiatesNothing()
        {
            Spawn();
            Spawn();
            int before = Object.FindObjectsOfType<Marker>().Length;
            Assert.IsNull(Spawn(true));
            Assert.AreEqual(before, Object.FindObjectsOfType<Marker>().Length);
        }

        [Test]
        public void AnInstanceMadeAfterThePoolRanEmptyReturnsToTheSameList()
        {
            Spawn();
            Spawn();
            GameObject extra = Spawn();
            Assert.AreEqual("Spark", extra.name);
            pool.Despawn(extra, true);
            Assert.AreSame(pool.transform, extra.transform.parent);
            Assert.AreSame(extra, Spawn(true), "the grown pool hands it out again");
        }

        [Test]
        public void ADeferredReturnStaysActiveUntilThePoolsNextPass()
        {
            GameObject spawned = Spawn();
            pool.Despawn(spawned, false);
            Assert.IsTrue(spawned.activeSelf);
            Assert.IsNull(spawned.transform.parent);
            Frames.Run(1);
            Assert.IsFalse(spawned.activeSelf);
            Assert.AreSame(pool.transform, spawned.transform.parent);
        }

        [Test]
        public void ADoubleReturnIsLoggedAndListedOnce()
        {
            GameObject spawned = Spawn();
            pool.Despawn(spawned, true);
            LogCapture.Start();
            pool.Despawn(spawned, true);
            pool.Despawn(spawned, false);
            Frames.Run(1);
            string log = LogCapture.Stop();
            StringAssert.Contains("given back twice", log);
            GameObject first = Spawn(true);
            GameObject second = Spawn(true);
            Assert.AreNotSame(first, second);
            Assert.IsTrue(first == spawned || second == spawned);
            Assert.IsNull(Spawn(true), "two instances in the list, not three");
        }

        [Test]
        public void ReturnsDuringQuitAreIgnored()
        {
            GameObject spawned = Spawn();
            pool.gameObject.SendMessage("OnApplicationQuit");
            pool.Despawn(spawned, true);
            Assert.IsTrue(spawned.activeSelf);
            Assert.IsNull(spawned.transform.parent);
        }

        [Test]
        public void ASmallerPreloadCreatesNothingAndALargerOneTopsUp()
        {
            pool.Preload(prefab, 1);
            Assert.AreEqual(2, pool.transform.childCount);
            pool.Preload(prefab, 3);
            Assert.AreEqual(3, pool.transform.childCount);
        }

        [Test]
        public void AnUnknownNameIsNeitherPooledNorDeactivated()
        {
            GameObject stranger = Make("Stranger");
            pool.Despawn(stranger, true);
            pool.Despawn(stranger, false);
            Frames.Run(1);
            Assert.IsTrue(stranger.activeSelf);
            Assert.IsNull(stranger.transform.parent);
        }

        [Test]
        public void APooledInstanceDestroyedMeanwhileIsNeverHandedOut()
        {
            Object.DestroyImmediate(pool.transform.GetChild(0).gameObject);
            GameObject first = Spawn(true);
            Assert.IsTrue(first, "the one still there");
            Assert.IsNull(Spawn(true), "the destroyed one is dropped from the list");
        }

        [Test]
        public void AnObjectCarryingAPrefabsNameIsFiledUnderIt()
        {
            GameObject lookalike = Make("Spark");
            pool.Despawn(lookalike, true);
            Assert.IsFalse(lookalike.activeSelf);
            Assert.AreSame(pool.transform, lookalike.transform.parent);
        }

        [Test]
        public void DespawnStaticWithoutAPoolDoesNothing()
        {
            GameObject spawned = Spawn();
            Object.DestroyImmediate(pool.gameObject);
            Assert.IsNull(ObjectPool.GetInstance());
            ObjectPool.DespawnStatic(spawned, true);
            ObjectPool.DespawnAfterStatic(spawned, 0f);
            Assert.IsTrue(spawned.activeSelf);
        }
    }
}
