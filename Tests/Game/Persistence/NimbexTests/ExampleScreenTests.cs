using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Cloud;
using Persistence.Examples;

namespace NorvoTests
{
    static class Window
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Resize(int width, int height);
    }

    // The plug-in's example behaviours against the local cloud: the document test screen, the
    // scene-state demo and the touch joystick.
    [TestFixture]
    public class ExampleScreenTests : NimbexFixture
    {
        readonly List<GameObject> made = new List<GameObject>();

        [TearDown]
        public void DestroyMade()
        {
            foreach (GameObject gameObject in made)
                if (gameObject)
                    NorvoEngine.Object.DestroyImmediate(gameObject);
            made.Clear();
            TouchJoystick.platformForTests = null;
        }

        GameObject Make(string name)
        {
            var gameObject = new GameObject(name);
            made.Add(gameObject);
            return gameObject;
        }

        string Pressed(CloudDocumentTestScreen screen, string caption)
        {
            screen.status = "";
            screen.Press(caption);
            Step(8);
            return screen.status;
        }

        [Test]
        public void TheTestScreenReportsTextsDatesListingsAndErrorCodes()
        {
            var screen = Make("Screen").AddComponent<CloudDocumentTestScreen>();
            Assert.AreEqual("", screen.status);
            Assert.IsTrue(screen.overwrite);

            Assert.AreEqual("Error 2", Pressed(screen, "Read"), "nothing written yet");
            Assert.AreEqual("Done", Pressed(screen, "Write"));
            Assert.AreEqual("Hello from the Nimbex test screen", Pressed(screen, "Read"));
            Assert.AreEqual("True", Pressed(screen, "Exists"));
            StringAssert.IsMatch(@"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$", Pressed(screen, "Date"));
            Assert.AreEqual("Done", Pressed(screen, "Copy"));
            StringAssert.Contains("copy.txt", Pressed(screen, "List files"));
            StringAssert.Contains("test.txt", Pressed(screen, "List files"));
            Assert.AreEqual("Done", Pressed(screen, "Move back"), "the copy replaces the original");
            Assert.AreEqual("(none)", Pressed(screen, "Versions"), "no other versions");
            LocalCloud.WriteConflict("NimbexTest/test.txt", "theirs", 86400);
            Assert.AreEqual("True", Pressed(screen, "Has conflict"));
            StringAssert.IsMatch(@"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d.*, .* conflict", Pressed(screen, "Versions"));
            CollectionAssert.Contains(new[] { "theirs", "Hello from the Nimbex test screen" }, Pressed(screen, "Read first version"));
            Assert.AreEqual("Done", Pressed(screen, "Delete"));
            Assert.AreEqual("False", Pressed(screen, "Exists"));
            Assert.AreEqual("Error 2", Pressed(screen, "Delete"), "deleting again");
        }

        [Test]
        public void TheTestScreenTriesLocalFilesAndSynchronousCalls()
        {
            var screen = Make("Screen").AddComponent<CloudDocumentTestScreen>();
            Assert.AreEqual("Missing", Pressed(screen, "Local exists"));
            Assert.AreEqual("Done", Pressed(screen, "Local write"));
            Assert.AreEqual("Present", Pressed(screen, "Local exists"));
            StringAssert.IsMatch(@"^\d{4}-", Pressed(screen, "Local date"));
            Assert.AreEqual("Done", Pressed(screen, "Local delete"));
            Assert.AreEqual("Missing", Pressed(screen, "Local date"));
            Assert.AreEqual(NimbexDocument.GetLocalDirectoryPath(), Pressed(screen, "Local folder"));
            Assert.AreEqual("Done", Pressed(screen, "Ignore hidden files"));
            Assert.AreEqual("True", Pressed(screen, "Container"));
            Assert.Throws<ArgumentException>(() => screen.Press("No such button"));
        }

        [Test]
        public void EveryCellOfTheGridIsAButtonWithItsOwnCaption()
        {
            var screen = Make("Screen").AddComponent<CloudDocumentTestScreen>();
            string[] captions = screen.Captions();
            CollectionAssert.AllItemsAreUnique(captions);
            Assert.LessOrEqual((captions.Length + 1) / 2 + 1, 19, "the buttons and the status fit the rows");
        }

        GameObject[] MakeSceneObjects()
        {
            var objects = new GameObject[CloudSceneStateDemo.ObjectCount];
            for (int i = 0; i < objects.Length; ++i)
            {
                objects[i] = Make("Thing" + i);
                objects[i].transform.localPosition = new Vector3(i, 2 * i, 3 * i);
                objects[i].transform.localEulerAngles = new Vector3(0, 10 * i, 0);
                objects[i].transform.localScale = new Vector3(1 + i, 1, 1);
                if (i == 1)
                    continue;
                var body = objects[i].AddComponent<Rigidbody>();
                body.useGravity = false;
            }
            return objects;
        }

        [Test]
        public void TheSceneStateIsNineFloatsPerObjectAndSixMoreWithABody()
        {
            GameObject[] objects = MakeSceneObjects();
            objects[2].rigidbody.velocity = new Vector3(1.5f, 0, 0);
            byte[] bytes = CloudSceneStateDemo.Encode(objects);
            Assert.AreEqual(4 * (5 * 9 + 4 * 6), bytes.Length);
            Assert.AreEqual(new byte[] { 0, 0, 0, 0x40 }, Slice(bytes, 4 * 15 + 4 * 6, 4), "the second's scale x, 2.0 little-endian after its nine");
            Assert.AreEqual(2.0f, BitConverter.ToSingle(bytes, 4 * (15 + 6)));
            Assert.AreEqual(1.5f, BitConverter.ToSingle(bytes, 4 * (15 + 9 + 9)), "the third's velocity follows its scale");

            objects[0].transform.localPosition = new Vector3(9, 9, 9);
            objects[2].rigidbody.velocity = Vector3.zero;
            Assert.IsTrue(CloudSceneStateDemo.Apply(bytes, objects));
            Assert.AreEqual(Vector3.zero, objects[0].transform.localPosition);
            Assert.AreEqual(1.5f, objects[2].rigidbody.velocity.x);

            objects[0].transform.localPosition = new Vector3(9, 9, 9);
            Assert.IsFalse(CloudSceneStateDemo.Apply(Slice(bytes, 0, bytes.Length - 1), objects), "a short record");
            Assert.AreEqual(new Vector3(9, 9, 9), objects[0].transform.localPosition, "and changes nothing");
        }

        static byte[] Slice(byte[] bytes, int start, int length)
        {
            var part = new byte[length];
            Array.Copy(bytes, start, part, 0, length);
            return part;
        }

        [Test]
        public void TheDemoSavesAndRestoresItsObjectsThroughTheCloud()
        {
            GameObject[] objects = MakeSceneObjects();
            var demo = Make("Demo").AddComponent<CloudSceneStateDemo>();
            demo.objects = objects;
            demo.StartCoroutine(demo.Load());
            Step(6);
            Assert.AreEqual("No saved scene was found", demo.status);

            demo.StartCoroutine(demo.Save());
            Step(6);
            Assert.AreEqual("Scene saved", demo.status);
            Assert.IsTrue(File.Exists(CloudFile("SceneState/objects.bytes")));
            objects[3].transform.localPosition = new Vector3(-7, -7, -7);
            demo.StartCoroutine(demo.Load());
            Step(6);
            Assert.AreEqual("Scene loaded", demo.status);
            Assert.AreEqual(new Vector3(3, 6, 9), objects[3].transform.localPosition);

            File.WriteAllBytes(CloudFile("SceneState/objects.bytes"), new byte[] { 1, 2, 3 });
            demo.StartCoroutine(demo.Load());
            Step(6);
            Assert.AreEqual("The saved scene is damaged", demo.status);
            Assert.AreEqual(new Vector3(3, 6, 9), objects[3].transform.localPosition);
        }

        [Test]
        public void TheTenErrorCodesComeToSixTexts()
        {
            int[][] groups = { new[] { 0, 1, 4 }, new[] { 2 }, new[] { 3, 5 }, new[] { 6, 7 }, new[] { 8 }, new[] { 9 } };
            var texts = new HashSet<string>();
            foreach (int[] group in groups)
            {
                string text = CloudSceneStateDemo.ErrorText((NimbexDocumentError)group[0]);
                foreach (int code in group)
                    Assert.AreEqual(text, CloudSceneStateDemo.ErrorText((NimbexDocumentError)code), "code " + code);
                texts.Add(text);
            }
            Assert.AreEqual(6, texts.Count);
        }

        [Test]
        public void EachStartIsCountedAndTheLastVisitIsKept()
        {
            var demo = Make("Demo").AddComponent<CloudSceneStateDemo>();
            Step(1);
            Assert.AreEqual(1, demo.startCount);
            Assert.AreEqual("", demo.visit, "no visit before the first");
            string first = NimbexData.GetString("LastVisit");
            StringAssert.IsMatch(@"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$", first);
            Assert.AreEqual(first, NimbexData.GetString("LastVisit_" + Application.platform));

            demo.RecordVisit();
            Assert.AreEqual(2, demo.startCount);
            Assert.AreEqual(first, demo.visit);
            Assert.AreEqual(first, demo.platformVisit);
            Assert.AreEqual(2, NimbexData.GetInt("StartCount"));
        }

        [TestCase(0.6f, 0.2f, true, 0.5f)]
        [TestCase(-0.6f, 0.2f, true, -0.5f)]
        [TestCase(0.6f, 0.2f, false, 0.6f)]
        [TestCase(0.19f, 0.2f, true, 0f)]
        [TestCase(-0.19f, 0.2f, false, 0f)]
        [TestCase(1f, 0.2f, true, 1f)]
        [TestCase(0.3f, 0f, true, 0.3f)]
        public void TheDeadZone(float value, float deadZone, bool normalize, float expected)
        {
            Assert.AreEqual(expected, TouchJoystick.ApplyDeadZone(value, deadZone, normalize), 1e-6f);
        }

        TouchJoystick MakeJoystick(bool touchPad, Rect inset)
        {
            GameObject holder = Make("Joystick");
            var gui = holder.AddComponent<GUITexture>();
            gui.texture = new Texture2D(4, 4);
            gui.pixelInset = inset;
            var joystick = holder.AddComponent<TouchJoystick>();
            joystick.touchPad = touchPad;
            joystick.deadZone = new Vector2(0.2f, 0.2f);
            joystick.normalize = true;
            return joystick;
        }

        // A finger at pixel (x, y) of the 320 x 480 view, origin bottom left.
        static void Finger(int finger, TouchPhase phase, float x, float y)
        {
            DeviceInput.Touch(finger, (int)phase, x, 480 - y);
            Frames.Run(1);
        }

        // The body on the 320 x 480 view with several fingers, on the iPhone player; the fingers lifted after.
        static void OnTouchScreen(Action body)
        {
            Window.Resize(320, 480);
            Input.multiTouchEnabled = true;
            TouchJoystick.platformForTests = 8;
            try
            {
                body();
            }
            finally
            {
                DeviceInput.Step();
                DeviceInput.Step();
                Frames.Run(1);
                Input.multiTouchEnabled = false;
            }
        }

        [TestCase(2, false)]
        [TestCase(8, true)]
        [TestCase(11, true)]
        public void OutsideThePhonePlayersTheJoystickSwitchesItselfOff(int platform, bool stays)
        {
            TouchJoystick.platformForTests = platform;
            TouchJoystick joystick = MakeJoystick(true, new Rect(0, 0, 100, 100));
            Step(1);
            Assert.AreEqual(stays, joystick.gameObject.activeSelf);
        }

        [Test]
        public void ATouchPadMovesByHalfItsZoneAndTheDeadZoneRescales()
        {
            OnTouchScreen(() =>
            {
                TouchJoystick pad = MakeJoystick(true, new Rect(0, 0, 320, 480));
                Step(1);
                Assert.AreEqual(0.025f, pad.GetComponent<GUITexture>().color.a, 1e-6f, "an idle pad is faint");
                Finger(0, TouchPhase.Began, 100, 200);
                Assert.IsTrue(pad.IsFingerDown());
                Assert.AreEqual(1, pad.tapCount);
                Assert.AreEqual(0.15f, pad.GetComponent<GUITexture>().color.a, 1e-6f);
                Finger(0, TouchPhase.Moved, 100 + 96, 200 + 24);
                Assert.AreEqual(0.5f, pad.position.x, 1e-4f, "0.6 of half the width, past a 0.2 dead zone");
                Assert.AreEqual(0f, pad.position.y, 1e-4f, "0.1 of half the height is inside the dead zone");
                Finger(0, TouchPhase.Ended, 100 + 96, 200 + 24);
                Assert.IsFalse(pad.IsFingerDown());
                Assert.AreEqual(Vector2.zero, pad.position);
            });
        }

        static void AssertInset(Rect expected, TouchJoystick stick, string what)
        {
            Rect inset = stick.GetComponent<GUITexture>().pixelInset;
            Assert.AreEqual(expected.x, inset.x, 1e-3f, what);
            Assert.AreEqual(expected.y, inset.y, 1e-3f, what);
            Assert.AreEqual(expected.width, inset.width, 1e-3f, what);
            Assert.AreEqual(expected.height, inset.height, 1e-3f, what);
        }

        [Test]
        public void AStickFollowsTheFingerWithinItsBoundary()
        {
            OnTouchScreen(() =>
            {
                TouchJoystick stick = MakeJoystick(false, new Rect(100, 100, 64, 64));
                Step(1);
                Finger(0, TouchPhase.Began, 132, 132);
                Assert.IsTrue(stick.IsFingerDown(), "a touch on the texture latches");
                Finger(0, TouchPhase.Moved, 300, 132);
                AssertInset(new Rect(132, 100, 64, 64), stick, "clamped to the boundary");
                Assert.AreEqual(1f, stick.position.x, 1e-4f);
                Assert.AreEqual(0f, stick.position.y, 1e-4f);
                Finger(0, TouchPhase.Canceled, 300, 132);
                AssertInset(new Rect(100, 100, 64, 64), stick, "back home");
            });
        }
    }
}
