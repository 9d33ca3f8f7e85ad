using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class GameCameraTests : ToolkitFixture
    {
        GameCamera MakeGameCamera(string name, int cullingMask)
        {
            GameObject holder = Make(name);
            holder.AddComponent<Camera>().cullingMask = cullingMask;
            return holder.AddComponent<GameCamera>();
        }

        [Test]
        public void TheFirstCameraThatRendersALayerIsFound()
        {
            GameCamera hud = MakeGameCamera("Hud", 1 << 5);
            GameCamera world = MakeGameCamera("World", (1 << 0) | (1 << 5));
            Assert.AreSame(world, GameCamera.FindByLayer(0));
            Assert.AreSame(hud, GameCamera.FindByLayer(5));
            Assert.IsNull(GameCamera.FindByLayer(9));
            hud.enabled = false;
            Assert.AreSame(world, GameCamera.FindByLayer(5), "a disabled camera is not registered");
        }

        [Test]
        public void SizesAtADistanceComeFromTheSettingsRoot()
        {
            GameCamera root = MakeGameCamera("Root", -1);
            GameCamera follower = MakeGameCamera("Follower", -1);
            follower.inheritFrom = root;
            follower.settings.pixelsPerMeter = 1;
            root.settings.pixelsPerMeter = 50;
            Assert.AreSame(root, follower.GetSettingsRoot());
            Assert.AreEqual(0.02f, follower.GetSizeAtDistance(10), 1e-6f, "pixels per meter");

            root.settings.orthographicType = CameraSettings.kFromOrthographicSize;
            root.settings.orthographicSize = 5;
            Assert.AreEqual(10f / 640f, follower.GetSizeAtDistance(10), 1e-6f, "fixed size");
            sp2dCollectionSizeSettings size = sp2dCollectionSizeSettings.FromCamera(follower);
            Assert.AreEqual(0, size.kind);
            Assert.AreEqual(5f, size.orthoSize);
            Assert.AreEqual(640f, size.height);

            root.settings.projection = CameraSettings.kPerspective;
            root.settings.fieldOfView = 60;
            Assert.AreEqual(0.57735f * 10 * 2 / 640, follower.GetSizeAtDistance(10), 1e-5f, "perspective");
            root.settings.projection = 7;
            Assert.AreEqual(1f, follower.GetSizeAtDistance(10), "any other projection");
        }

        [Test]
        public void AnInheritLoopEndsWhereItCloses()
        {
            GameCamera a = MakeGameCamera("A", -1);
            GameCamera b = MakeGameCamera("B", -1);
            a.inheritFrom = b;
            b.inheritFrom = a;
            Assert.IsNotNull(a.GetSettingsRoot());
        }
    }
}
