using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // The parallax layer's scrolling and wrap, the radial gauge, the orbit placer, the clean-up flags and
    // the two camera companions: the follower and the backdrop's half-strength zoom.
    [TestFixture]
    public class DisplayComponentTests : SceneFixture
    {
        ParallaxLayer MakeLayer(float x, float factorX, out Transform anchor)
        {
            anchor = Make("Anchor").transform;
            GameObject holder = Make("Layer");
            holder.transform.localPosition = new Vector3(x, 40f, 0f);
            ParallaxLayer layer = holder.AddComponent<ParallaxLayer>();
            layer.anchor = anchor;
            layer.factorX = factorX;
            Frames.Run(1);
            return layer;
        }

        // Start x, anchor motion, factor, x after the frame: past either edge the layer wraps by 1136.
        [TestCase(-560f, 10f, 1f, 566f)]
        [TestCase(560f, -10f, 1f, -566f)]
        [TestCase(-560f, 8f, 1f, -568f)]
        [TestCase(100f, 40f, 0.5f, 80f)]
        public void TheLayerScrollsAgainstItsAnchorAndWraps(float x, float motion, float factor, float expected)
        {
            Transform anchor;
            ParallaxLayer layer = MakeLayer(x, factor, out anchor);
            anchor.position = new Vector3(motion, 0f, 0f);
            Frames.Run(1);
            Assert.AreEqual(expected, layer.transform.localPosition.x, 1e-3f);
            anchor.position = new Vector3(motion, 0f, 0f);
            Frames.Run(1);
            Assert.AreEqual(expected, layer.transform.localPosition.x, 1e-3f, "a still anchor moves nothing");
        }

        [Test]
        public void TheLayersHeightFollowsTheAnchorAboveTheReference()
        {
            Transform anchor;
            ParallaxLayer layer = MakeLayer(0f, 0f, out anchor);
            layer.factorY = 0.25f;
            layer.reference = Make("Room").transform;
            layer.reference.position = new Vector3(0f, 100f, 0f);
            anchor.position = new Vector3(0f, 300f, 0f);
            Frames.Run(1);
            Assert.AreEqual(40f + 200f * 0.25f, layer.transform.localPosition.y, 1e-3f);
        }

        [TestCase(450f, 90f)]
        [TestCase(360f, 360f)]
        [TestCase(725f, 5f)]
        [TestCase(-20f, 0f)]
        public void TheGaugeWrapsAnglesAbove360(float angle, float shown)
        {
            RadialFill fill = Make("Gauge").AddComponent<RadialFill>();
            fill.firstHalf = Make("First", fill.transform).transform;
            fill.secondHalf = Make("Second", fill.transform).transform;
            fill.SetAngle(angle);
            Assert.AreEqual(shown, fill.GetAngle(), 1e-3f);
            Assert.AreEqual(shown > 180f, fill.secondHalf.gameObject.activeSelf);
        }

        [Test]
        public void TheOrbitPlacerPutsAngle90ToTheRightOfTheCentre()
        {
            GameObject placed = Make("Placed");
            placed.transform.position = new Vector3(0f, 0f, 7f);
            OrbitPlacer placer = placed.AddComponent<OrbitPlacer>();
            placer.Place(new Vector3(5f, 5f, 0f), 10f, 90f);
            Assert.AreEqual(new Vector3(15f, 5f, 7f), placed.transform.position);
        }

        [Test]
        public void CleanupRunsOnlyWithItsMasterFlagAndInOrder()
        {
            GameObject idle = Make("Idle");
            idle.SetActive(false);
            CleanupFlags kept = idle.AddComponent<CleanupFlags>();
            kept.deactivate = true;
            idle.SetActive(true);
            Assert.IsTrue(idle.activeSelf, "master flag clear");

            GameObject moved = Make("Moved");
            moved.SetActive(false);
            moved.transform.localPosition = new Vector3(9f, 9f, 0f);
            CleanupFlags flags = moved.AddComponent<CleanupFlags>();
            flags.cleanup = true;
            flags.deactivate = true;
            flags.restorePosition = true;
            flags.storedLocalPosition = new Vector3(1f, 2f, 3f);
            moved.SetActive(true);
            Assert.IsFalse(moved.activeSelf);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), moved.transform.localPosition);
        }

        [Test]
        public void ParticlesLinkedToAReferenceTakeItsOrderPlusTheOffset()
        {
            Sortable reference = Make("Reference").AddComponent<Sortable>();
            GameObject effect = Make("Effect");
            ParticleSorting sorting = effect.AddComponent<ParticleSorting>();
            SortableParticles particles = effect.AddComponent<SortableParticles>();
            reference.AddChild(particles, 2);
            reference.SetSortingOrder(7);
            Assert.AreEqual(9, sorting.sortingOrder);
        }

        [Test]
        public void AFollowerWithoutATargetKeepsToTheMainCameraPlusItsOffset()
        {
            GameObject view = Make("View");
            view.tag = CameraBackdrop.kCameraTag;
            view.AddComponent<Camera>();
            CameraFollower follower = Make("Follower").AddComponent<CameraFollower>();
            follower.offset = new Vector3(5f, -3f, 10f);
            view.transform.position = new Vector3(100f, 20f, -10f);
            Frames.Run(1);
            Assert.AreSame(view.transform, follower.followed);
            Assert.AreEqual(new Vector3(105f, 17f, 0f), follower.transform.position);
            view.transform.position = new Vector3(-40f, 0f, -10f);
            Frames.Run(1);
            Assert.AreEqual(new Vector3(-35f, -3f, 0f), follower.transform.position);
        }

        GameCamera MakeGameCamera(string name)
        {
            GameObject holder = Make(name);
            holder.SetActive(false);
            holder.AddComponent<Camera>();
            GameCamera made = holder.AddComponent<GameCamera>();
            holder.SetActive(true);
            return made;
        }

        // The main camera's zoom and the backdrop's: half as far from 1, either way.
        [TestCase(0.7f, 0.85f)]
        [TestCase(2f, 1.5f)]
        [TestCase(1f, 1f)]
        public void TheBackdropFollowsTheMainCamerasZoomAtHalfStrength(float mainZoom, float backdropZoom)
        {
            GameCamera main = MakeGameCamera("Main");
            main.gameObject.tag = CameraBackdrop.kCameraTag;
            GameCamera backdrop = MakeGameCamera("Backdrop");
            backdrop.gameObject.AddComponent<CameraBackdrop>();
            Frames.Run(1);
            main.SetZoomFactor(mainZoom);
            Frames.Run(2);
            Assert.AreEqual(backdropZoom, backdrop.GetZoomFactor(), 1e-5f);
        }

        // A level loaded behind the loading screen starts while that screen's camera, tagged too, is still
        // there: the backdrop follows the camera its scene keeps in its field, not the first tagged one.
        [Test]
        public void TheBackdropFollowsItsKeptCameraOverAnotherTaggedOne()
        {
            GameCamera loading = MakeGameCamera("Loading");
            loading.gameObject.tag = CameraBackdrop.kCameraTag;
            GameCamera main = MakeGameCamera("Main");
            main.gameObject.tag = CameraBackdrop.kCameraTag;
            GameCamera backdrop = MakeGameCamera("Backdrop");
            backdrop.gameObject.AddComponent<CameraBackdrop>().taggedCamera = main.ScreenCamera;
            Frames.Run(1);
            loading.SetZoomFactor(3f);
            main.SetZoomFactor(2f);
            Frames.Run(2);
            Assert.AreEqual(1.5f, backdrop.GetZoomFactor(), 1e-5f);
        }
    }
}
