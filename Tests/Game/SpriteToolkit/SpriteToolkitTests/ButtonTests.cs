using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    static class Window
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Resize(int width, int height);
    }

    // A sprite button pressed by a finger on the 320 x 480 view, through a camera 10 units in front of
    // it that shows 10 units of height: the button's one-unit square lies around the view's centre.
    [TestFixture]
    public class ButtonTests : ToolkitFixture
    {
        const float kFrame = 1f / 30f;
        readonly List<string> happened = new List<string>();

        public class MessageReceiver : MonoBehaviour
        {
            public List<string> journal;

            void Pushed() { journal.Add("message"); }
        }

        [SetUp]
        public void OneView()
        {
            happened.Clear();
            Window.Resize(320, 480);
            Input.multiTouchEnabled = true;
        }

        [TearDown]
        public void LiftTheFingers()
        {
            DeviceInput.Step();
            DeviceInput.Step();
            Frames.Run(1);
            Input.multiTouchEnabled = false;
            Time.timeScale = 1f;
        }

        sp2dButton MakeButton(float targetScale)
        {
            GameObject eye = Make("Eye");
            eye.transform.position = new Vector3(0, 0, -10);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 5;
            GameObject holder = Make("Button");
            sp2dSprite.AddComponent(holder, MakeCollection("Faces", 3), 0);
            var button = holder.AddComponent<sp2dButton>();
            button.viewCamera = camera;
            button.upSpriteName = "s0";
            button.downSpriteName = "s1";
            button.pressedSpriteName = "s2";
            button.targetScale = targetScale;
            button.PressStarted += b => happened.Add("PressStarted");
            button.PressEnded += b => happened.Add("PressEnded");
            button.Clicked += b => happened.Add("Clicked");
            Frames.Run(1, kFrame); // its start: sprite ids and the box collider
            return button;
        }

        static int Shown(sp2dButton button) { return button.GetComponent<sp2dBaseSprite>().spriteId; }

        static void Finger(int finger, TouchPhase phase, float x, float y)
        {
            DeviceInput.Touch(finger, (int)phase, x, y);
            Frames.Run(1, kFrame);
        }

        [Test]
        public void WithoutScalingThePressShowsAndRaisesOnItsFrame()
        {
            sp2dButton button = MakeButton(1f);
            Assert.IsNotNull(button.GetComponent<BoxCollider>());
            Finger(0, TouchPhase.Began, 160, 240);
            Assert.AreEqual(1, Shown(button));
            CollectionAssert.AreEqual(new string[] { "PressStarted" }, happened);
            Assert.AreEqual(Vector3.one, button.transform.localScale);
            Assert.IsTrue(button.IsPressed);
        }

        [Test]
        public void AClickSendsTheMessageThenEndsThePressThenClicks()
        {
            sp2dButton button = MakeButton(1f);
            var receiver = Make("Target").AddComponent<MessageReceiver>();
            receiver.journal = happened;
            button.targetObject = receiver.gameObject;
            button.messageName = "Pushed";
            Finger(0, TouchPhase.Began, 160, 240);
            Finger(0, TouchPhase.Ended, 160, 240);
            CollectionAssert.AreEqual(new string[] { "PressStarted", "message", "PressEnded", "Clicked" }, happened);
            Assert.AreEqual(2, Shown(button), "the pressed sprite");
            Frames.Run(10, kFrame);
            Assert.AreEqual(0, Shown(button), "the up sprite after the pressed wait");
            Assert.IsFalse(button.IsPressed);
        }

        [TestCase(-1f, false, TestName = "AColliderInFrontBlocksThePress")]
        [TestCase(1f, true, TestName = "AColliderBehindDoesNotBlockThePress")]
        public void OtherColliders(float z, bool pressed)
        {
            sp2dButton button = MakeButton(1f);
            GameObject other = Make("Other");
            other.transform.position = new Vector3(0, 0, z);
            other.AddComponent<BoxCollider>().size = new Vector3(4, 4, 0.2f);
            Finger(0, TouchPhase.Began, 160, 240);
            Assert.AreEqual(pressed, button.IsPressed);
        }

        [Test]
        public void SlidingOffAndBackOnEndsAndRestartsThePressWithoutAClick()
        {
            sp2dButton button = MakeButton(1f);
            Finger(0, TouchPhase.Began, 160, 240);
            Finger(0, TouchPhase.Moved, 20, 20);
            Assert.AreEqual(0, Shown(button));
            Finger(0, TouchPhase.Moved, 160, 240);
            Assert.AreEqual(1, Shown(button));
            Finger(0, TouchPhase.Moved, 20, 20);
            Finger(0, TouchPhase.Ended, 20, 20);
            CollectionAssert.AreEqual(new string[] { "PressStarted", "PressEnded", "PressStarted", "PressEnded" },
                                      happened);
            Assert.IsFalse(button.IsPressed);
            Assert.AreEqual(0, Shown(button));
        }

        [Test]
        public void ScalingAndThePressedWaitRunOnRealTimeAtTimeScaleZero()
        {
            sp2dButton button = MakeButton(1.1f);
            Time.timeScale = 0f;
            Finger(0, TouchPhase.Began, 160, 240);
            Assert.AreEqual(0, Shown(button), "the down sprite comes after the scaling");
            Frames.Run(2, kFrame); // 0.067 s
            AreNear(new Vector3(1.1f, 1.1f, 1.1f), button.transform.localScale, 1e-5f, "scaled");
            Assert.AreEqual(1, Shown(button));
            DeviceInput.Touch(0, (int)TouchPhase.Ended, 160, 240);
            Frames.Run(3, kFrame);
            AreNear(Vector3.one, button.transform.localScale, 1e-5f, "back");
            Assert.AreEqual(2, Shown(button));
            Frames.Run(6, kFrame); // 0.2 s of the 0.3 s wait
            Assert.AreEqual(2, Shown(button));
            Frames.Run(5, kFrame);
            Assert.AreEqual(0, Shown(button));
        }

        // The host holds one finger at a time: the second press comes during the first one's pressed wait.
        [Test]
        public void ATouchIsIgnoredWhileAPressIsHandled()
        {
            sp2dButton button = MakeButton(1f);
            Finger(0, TouchPhase.Began, 160, 240);
            Finger(0, TouchPhase.Ended, 160, 240);
            Finger(1, TouchPhase.Began, 162, 242);
            Finger(1, TouchPhase.Ended, 162, 242);
            CollectionAssert.AreEqual(new string[] { "PressStarted", "PressEnded", "Clicked" }, happened);
            Assert.IsTrue(button.IsPressed, "in the pressed wait");
            Frames.Run(10, kFrame);
            Finger(1, TouchPhase.Began, 162, 242);
            Assert.AreEqual("PressStarted", happened[happened.Count - 1], "a press once the first has ended");
        }
    }
}
