using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // Objects that set a scene up at start: spawning from the pool or a prefab, preloading, the sound
    // clip set, the editor-only marker and the size definition's upgrade.
    [TestFixture]
    public class SceneSetupComponentTests : SceneFixture
    {
        GameObject prefab;
        ObjectPool pool;

        [SetUp]
        public void MakePool()
        {
            prefab = Make("Lantern");
            prefab.AddComponent<Sortable>();
            prefab.SetActive(false);
            pool = Make("Pool").AddComponent<ObjectPool>();
        }

        [TearDown]
        public void DestroySpawned()
        {
            foreach (Sortable sortable in Object.FindObjectsOfType<Sortable>())
                if (sortable && sortable.gameObject != prefab)
                    Object.DestroyImmediate(sortable.gameObject);
        }

        SpawnOnStart MakeSpawner(Room room, string prefabName, GameObject fallback)
        {
            GameObject holder = Make("Spawner", room ? room.transform : null);
            holder.transform.position = new Vector3(30f, 40f, 0f);
            SpawnOnStart spawner = holder.AddComponent<SpawnOnStart>();
            spawner.prefabName = prefabName;
            spawner.prefab = fallback;
            return spawner;
        }

        [Test]
        public void SpawningTakesFromThePoolUnderItsParentAndJoinsTheRoom()
        {
            pool.Preload(prefab, 1);
            Room room = Make("Room").AddComponent<Room>();
            SpawnOnStart spawner = MakeSpawner(room, "Lantern", null);
            Frames.Run(1);
            Assert.IsFalse(spawner, "gone after its start");
            Sortable spawned = room.sortables.Find(each => each.name == "Lantern");
            Assert.IsNotNull(spawned);
            Assert.IsTrue(spawned.gameObject.activeSelf);
            Assert.AreSame(room.transform, spawned.transform.parent);
            Assert.AreEqual(new Vector3(30f, 40f, 0f), spawned.transform.position);
        }

        [Test]
        public void WithoutAPooledNameThePrefabIsInstantiatedAndWithNothingItLogs()
        {
            Transform parent = Make("Parent").transform;
            SpawnOnStart spawner = MakeSpawner(null, "Nothing pooled", prefab);
            spawner.transform.SetParent(parent, true);
            Frames.Run(1);
            Assert.AreEqual(2, parent.childCount);
            Transform made = parent.GetChild(1);
            Assert.IsTrue(made.gameObject.activeSelf);
            Assert.AreEqual(new Vector3(30f, 40f, 0f), made.position);

            MakeSpawner(null, "Nothing pooled", null);
            LogCapture.Start();
            Frames.Run(1);
            StringAssert.Contains("nothing named Nothing pooled", LogCapture.Stop());
        }

        [Test]
        public void PreloadingFillsThePoolPairByPair()
        {
            GameObject other = Make("Spark");
            other.SetActive(false);
            PreloadOnStart preload = Make("Preload").AddComponent<PreloadOnStart>();
            preload.prefabs.Add(prefab);
            preload.prefabs.Add(other);
            preload.counts.Add(2);
            preload.counts.Add(3);
            Frames.Run(1);
            Assert.AreEqual(5, pool.transform.childCount);
            Assert.IsTrue(pool.HasPrefab("Spark"));
        }

        [Test]
        public void TheClipSetRegistersWhileItLivesAndSkipsNulls()
        {
            SoundManager sounds = Make("Sounds").AddComponent<SoundManager>();
            AudioClip chime = AudioClip.Create("Chime", 4410, 1, 44100, false, false);
            try
            {
                SoundClipSet set = Make("Clips").AddComponent<SoundClipSet>();
                set.clips.Add(null);
                set.clips.Add(chime);
                Frames.Run(1);
                Assert.IsNotNull(sounds.PlayClipByName("Chime", 1f, false, 0f, 128, SoundManager.EffectsGroup));
                Object.DestroyImmediate(set.gameObject);
                Assert.IsNull(sounds.PlayClipByName("Chime", 1f, false, 0f, 128, SoundManager.EffectsGroup));

                SoundClipSet quitting = Make("Kept clips").AddComponent<SoundClipSet>();
                quitting.clips.Add(chime);
                Frames.Run(1);
                quitting.quitting = true;
                Object.DestroyImmediate(quitting.gameObject);
                Assert.IsNotNull(sounds.PlayClipByName("Chime", 1f, false, 0f, 128, SoundManager.EffectsGroup));
            }
            finally
            {
                Object.DestroyImmediate(chime);
            }
        }

        [Test]
        public void TheEditorOnlyMarkerIsGoneInTheRunningGame()
        {
            EditorOnlyMarker marker = Make("Marker").AddComponent<EditorOnlyMarker>();
            Frames.Run(1);
            Assert.IsFalse(marker);
        }

        // Version, legacy pixel camera, expected kind, pixels per meter, ortho size, height.
        [TestCase(0, true, sp2dCollectionSizeSettings.kPixelsPerMeter, 1f, 10f, 640f)]
        [TestCase(0, false, sp2dCollectionSizeSettings.kExplicit, 100f, 2.5f, 768f)]
        [TestCase(1, true, sp2dCollectionSizeSettings.kPixelsPerMeter, 100f, 10f, 640f)]
        public void TheUpgradeTakesTheLegacyValuesOnlyFromVersion0(int version, bool pixelCamera, int kind, float pixelsPerMeter,
                                                                 float orthoSize, float height)
        {
            SizeDefinitionHolder holder = Make("Sizes").AddComponent<SizeDefinitionHolder>();
            holder.version = version;
            holder.legacyPixelCamera = pixelCamera;
            holder.legacyOrthoSize = 2.5f;
            holder.legacyTargetHeight = 768;
            holder.Upgrade();
            Assert.AreEqual(kind, holder.sizeDefinition.kind);
            Assert.AreEqual(pixelsPerMeter, holder.sizeDefinition.pixelsPerMeter);
            Assert.AreEqual(orthoSize, holder.sizeDefinition.orthoSize);
            Assert.AreEqual(height, holder.sizeDefinition.height);
            Assert.AreEqual(SizeDefinitionHolder.CurrentVersion, holder.version);
        }
    }
}
