using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngineInternal;

namespace NorvoTests
{
    public class MouseReceiver : MonoBehaviour
    {
        public static readonly List<string> journal = new List<string>();

        void OnMouseDown() { journal.Add(name + " down"); }
        void OnMouseUpAsButton() { journal.Add(name + " click"); }
        void OnMouseUp() { journal.Add(name + " up"); }
        void OnMouseDrag() { journal.Add(name + " drag"); }
        void OnMouseEnter() { journal.Add(name + " enter"); }
        void OnMouseOver() { journal.Add(name + " over"); }
        void OnMouseExit() { journal.Add(name + " exit"); }
    }

    // Cameras and worlds of the test's making: each camera sees what its fields say under the pointer.
    class FakeCamera
    {
        public Camera camera;
        public Rect rect = new Rect(0, 0, 100, 100);
        public bool rendersIntoTexture;
        public bool hasGUILayer;
        public GameObject guiHit;
        public int eventMask = -1, cullingMask = -1, clearFlags = 1;
        public Ray ray = new Ray(Vector3.zero, Vector3.forward);
        public GameObject hit3D, hit2D;
        public int hits2D = 1;
    }

    class FakeMouseWorld : IMouseEventWorld
    {
        public Vector3 pointer = new Vector3(10, 10, 0);
        public bool down, held;
        public readonly List<FakeCamera> cameras = new List<FakeCamera>();
        public readonly List<string> casts = new List<string>();

        FakeCamera Of(Camera camera) { return cameras.Find(c => c.camera == camera); }

        // Ray casts answer for the camera whose ray they carry.
        FakeCamera OfRay(Ray ray) { return cameras.Find(c => c.ray.direction == ray.direction && c.ray.origin == ray.origin); }

        public Vector3 mousePosition { get { return pointer; } }
        public bool GetMouseButtonDown(int button) { return button == 0 && down; }
        public bool GetMouseButton(int button) { return button == 0 && held; }
        public int allCamerasCount { get { return cameras.Count; } }

        public int GetAllCameras(Camera[] into)
        {
            for (int i = 0; i < cameras.Count; i++)
                into[i] = cameras[i].camera;
            return cameras.Count;
        }

        public bool RendersIntoTexture(Camera camera) { return Of(camera).rendersIntoTexture; }
        public Rect PixelRect(Camera camera) { return Of(camera).rect; }
        public bool HasGUILayer(Camera camera) { return Of(camera).hasGUILayer; }
        public GameObject GUIHitTest(Camera camera, Vector3 position) { return Of(camera).guiHit; }
        public int EventMask(Camera camera) { return Of(camera).eventMask; }
        public int CullingMask(Camera camera) { return Of(camera).cullingMask; }
        public int ClearFlags(Camera camera) { return Of(camera).clearFlags; }
        public float NearClipPlane(Camera camera) { return 1.0f; }
        public float FarClipPlane(Camera camera) { return 11.0f; }
        public Ray ScreenPointToRay(Camera camera, Vector3 position) { return Of(camera).ray; }

        public GameObject Raycast(Ray ray, float distance, int layerMask)
        {
            casts.Add("3D " + distance + " " + layerMask);
            return OfRay(ray).hit3D;
        }

        public int GetRayIntersection2D(Ray ray, float distance, int layerMask, out GameObject first)
        {
            casts.Add("2D " + distance + " " + layerMask);
            FakeCamera camera = OfRay(ray);
            first = camera.hit2D;
            return camera.hit2D != null ? camera.hits2D : 0;
        }
    }

    [TestFixture]
    public class MouseEventTests : SceneFixture
    {
        static readonly Type Tracker = typeof(GameObject).Assembly.GetType("NorvoEngine.SendMouseEvents");
        static readonly FieldInfo World = Tracker.GetField("world", BindingFlags.Static | BindingFlags.NonPublic);
        object savedWorld;
        FakeMouseWorld world;
        GameObject a, b;

        [SetUp]
        public void UseFakeWorld()
        {
            savedWorld = World.GetValue(null);
            world = new FakeMouseWorld();
            World.SetValue(null, world);
            Frame(0); // forgets what earlier tests left under the pointer
            a = Make("A");
            a.AddComponent<MouseReceiver>();
            b = Make("B");
            b.AddComponent<MouseReceiver>();
            MouseReceiver.journal.Clear();
        }

        [TearDown]
        public void RestoreWorld() { World.SetValue(null, savedWorld); }

        FakeCamera AddCamera(string name)
        {
            var camera = new FakeCamera { camera = Make(name).AddComponent<Camera>() };
            world.cameras.Add(camera);
            return camera;
        }

        string Frame(int mouseUsed, int skipRTCameras = 0)
        {
            MouseReceiver.journal.Clear();
            Tracker.GetMethod("DoSendMouseEvents", BindingFlags.Static | BindingFlags.NonPublic)
                .Invoke(null, new object[] { mouseUsed, skipRTCameras });
            string text = string.Join(", ", MouseReceiver.journal.ToArray());
            return text;
        }

        string Frame() { return Frame(0); }

        [Test]
        public void DragAndReleaseGoToThePressedObject()
        {
            FakeCamera camera = AddCamera("Camera");
            camera.hit3D = a;
            world.down = world.held = true;
            Assert.AreEqual("A down, A enter, A over", Frame());
            world.down = false;
            camera.hit3D = b;
            Assert.AreEqual("A drag, A exit, B enter, B over", Frame());
            Assert.AreEqual("A drag, B over", Frame());
            world.held = false;
            Assert.AreEqual("A up, B over", Frame());
            Assert.AreEqual("B over", Frame());
        }

        [Test]
        public void ReleasingOverThePressedObjectClicksIt()
        {
            FakeCamera camera = AddCamera("Camera");
            camera.hit2D = a;
            world.down = world.held = true;
            Assert.AreEqual("A down, A enter, A over", Frame());
            world.down = world.held = false;
            Assert.AreEqual("A click, A up, A over", Frame());
        }

        [Test]
        public void ARestingPointerEntersOnceAndAUsedMouseLeaves()
        {
            AddCamera("Camera").hit3D = a;
            Assert.AreEqual("A enter, A over", Frame());
            Assert.AreEqual("A over", Frame());
            Assert.AreEqual("A exit", Frame(1));
            Assert.AreEqual("A enter, A over", Frame());
        }

        [Test]
        public void TheThreeTracksAreIndependent()
        {
            FakeCamera camera = AddCamera("Camera");
            camera.hasGUILayer = true;
            camera.guiHit = a;
            camera.hit3D = b;
            Assert.AreEqual("A enter, A over, B enter, B over", Frame());
            camera.guiHit = null;
            Assert.AreEqual("A exit, B over", Frame());
        }

        [Test]
        public void TheRayReachesPastTheFarPlaneAndSkipsLayerTwo()
        {
            FakeCamera camera = AddCamera("Camera");
            camera.cullingMask = 0x0F;
            camera.eventMask = 0x3C;
            camera.ray = new Ray(Vector3.zero, new Vector3(0.6f, 0, 0.8f));
            Frame();
            CollectionAssert.AreEqual(new[] { "3D 13.5 8", "2D 12.5 8" }, world.casts);

            world.casts.Clear();
            camera.ray = new Ray(Vector3.zero, Vector3.right);
            Frame();
            string infinity = float.PositiveInfinity.ToString();
            CollectionAssert.AreEqual(new[] { "3D " + infinity + " 8", "2D " + infinity + " 8" }, world.casts);
        }

        // A later camera that hits nothing clears an earlier hit only when it clears its target (flags 1 or 2).
        [TestCase(1, "")]
        [TestCase(2, "")]
        [TestCase(3, "A enter, A over")]
        [TestCase(4, "A enter, A over")]
        public void ASecondCameraThatMissesClearsByItsClearFlags(int clearFlags, string expected)
        {
            AddCamera("First").hit3D = a;
            FakeCamera second = AddCamera("Second");
            second.ray = new Ray(Vector3.one, Vector3.forward);
            second.clearFlags = clearFlags;
            Assert.AreEqual(expected, Frame());
        }

        [Test]
        public void CamerasOutsideThePointerIntoTexturesOrWithoutEventsAreSkipped()
        {
            FakeCamera camera = AddCamera("Camera");
            camera.hit3D = a;
            camera.rect = new Rect(50, 50, 10, 10);
            Assert.AreEqual("", Frame());
            camera.rect = new Rect(0, 0, 100, 100);
            camera.rendersIntoTexture = true;
            Assert.AreEqual("", Frame(0, 1));
            Assert.AreEqual("A enter, A over", Frame(0, 0));
            world.casts.Clear();
            camera.eventMask = 0;
            Assert.AreEqual("A exit", Frame());
            Assert.IsEmpty(world.casts);
        }

        // A camera switched off and on again: the hits follow the cameras the world lists now, never a slot
        // left over from a longer list, and the camera buffer of the longer list serves both frames.
        [Test]
        public void ACameraCountThatDropsAndComesBackReusesTheBufferAndWalksOnlyTheListed()
        {
            FieldInfo buffer = Tracker.GetField("m_Cameras", BindingFlags.Static | BindingFlags.NonPublic);
            AddCamera("First").hit3D = a;
            FakeCamera second = AddCamera("Second");
            second.ray = new Ray(Vector3.zero, Vector3.up);
            second.hit3D = b;
            Assert.AreEqual("B enter, B over", Frame());
            object twoCameras = buffer.GetValue(null);
            world.cameras.Remove(second);
            Assert.AreEqual("B exit, A enter, A over", Frame());
            world.cameras.Add(second);
            Assert.AreEqual("A exit, B enter, B over", Frame());
            Assert.AreSame(twoCameras, buffer.GetValue(null));
        }

        [Test]
        public void OnlyASingle2DHitCounts()
        {
            FakeCamera camera = AddCamera("Camera");
            camera.hit2D = a;
            camera.hits2D = 2;
            Assert.AreEqual("", Frame());
            camera.hits2D = 1;
            Assert.AreEqual("A enter, A over", Frame());
        }

        // The world the player runs with reads the scene's own cameras.
        [Test]
        public void ThePlayersWorldAnswersFromTheScenesCameras()
        {
            var installed = (IMouseEventWorld)savedWorld;
            Camera camera = Make("Camera").AddComponent<Camera>();
            camera.eventMask = 6;
            camera.cullingMask = 3;
            camera.nearClipPlane = 0.5f;
            camera.farClipPlane = 40f;
            var cameras = new Camera[installed.allCamerasCount];
            Assert.AreEqual(cameras.Length, installed.GetAllCameras(cameras));
            CollectionAssert.Contains(cameras, camera);
            Assert.AreEqual(6, installed.EventMask(camera));
            Assert.AreEqual(3, installed.CullingMask(camera));
            Assert.AreEqual((int)camera.clearFlags, installed.ClearFlags(camera));
            Assert.AreEqual(0.5f, installed.NearClipPlane(camera));
            Assert.AreEqual(40f, installed.FarClipPlane(camera));
            Assert.AreEqual(camera.pixelRect, installed.PixelRect(camera));
            Assert.IsFalse(installed.RendersIntoTexture(camera));
            Vector3 point = new Vector3(5, 7, 0);
            Assert.AreEqual(camera.ScreenPointToRay(point).direction, installed.ScreenPointToRay(camera, point).direction);
        }
    }
}
