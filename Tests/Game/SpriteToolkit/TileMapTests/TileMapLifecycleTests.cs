using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    public class TileMapLifecycleTests : TileMapFixture
    {
        [Test]
        public void ObjectUtilToleratesAbsentObjectsAndWritesActiveStateOnlyOnChange()
        {
            sp2dObjectUtil.DestroyImmediate(null);
            GameObject gone = Make("Gone");
            Object.DestroyImmediate(gone);
            sp2dObjectUtil.DestroyImmediate(gone);
            GameObject shown = Make("Shown");
            sp2dObjectUtil.SetActiveIfChanged(shown, true);
            Assert.IsTrue(shown.activeSelf);
            sp2dObjectUtil.SetActiveIfChanged(shown, false);
            Assert.IsFalse(shown.activeSelf);
            sp2dObjectUtil.BeginGroup("x");
            sp2dObjectUtil.EndGroup();
            Assert.IsTrue(sp2dObjectUtil.GetGroupOpen());
            Assert.AreEqual("", sp2dObjectUtil.GetGroupLabel());
            sp2dObjectUtil.SetGroupOpen(false);
        }

        [Test]
        public void StartUpBuildsAMapWithoutARenderRoot()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            map.WriteTile(3, 3, 0, 1);
            map.StartUp();
            Assert.IsTrue(map.renderRoot);
            Assert.AreEqual("Map Render Data", map.renderRoot.name);
            Assert.AreEqual(4, map.layers[0].GetChunk(0, 0).mesh.vertexCount);
        }

        [Test]
        public void AMapSavedInEditModeLogsAndRebuildsForPlay()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            map.WriteTile(3, 3, 0, 1);
            map.editing = true;
            map.Build();
            Assert.IsFalse(map.layers[0].GetChunk(0, 0).collider3D, "no colliders while editing");
            LogCapture.Start();
            map.StartUp();
            StringAssert.Contains("saved in edit mode", LogCapture.Stop());
            Assert.IsFalse(map.editing);
            Assert.IsTrue(map.layers[0].GetChunk(0, 0).collider3D);
            Assert.IsFalse(map.prefabHolder);
        }

        [Test]
        public void TearDownDestroysTheRenderRootAndTheChunkMeshes()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            map.WriteTile(3, 3, 0, 1);
            map.Build();
            GameObject root = map.renderRoot;
            Mesh mesh = map.layers[0].GetChunk(0, 0).mesh;
            Object.DestroyImmediate(map.gameObject);
            Assert.IsFalse(root);
            Assert.IsFalse(mesh);
        }

        [Test]
        public void AMapWithoutSettingsOrCollectionDoesNotBuild()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            map.tileCollection = null;
            map.Build();
            Assert.IsFalse(map.renderRoot);
        }
    }
}
