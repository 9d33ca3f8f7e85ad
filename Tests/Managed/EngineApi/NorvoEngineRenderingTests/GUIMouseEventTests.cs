using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    public class GUIMouseReceiver : MonoBehaviour
    {
        public readonly List<string> journal = new List<string>();

        void OnMouseDown() { journal.Add("down"); }
        void OnMouseUpAsButton() { journal.Add("click"); }
        void OnMouseUp() { journal.Add("up"); }
    }

    // A finger on the window moves the mouse the touches simulate; the player's frame sends the mouse
    // messages to the GUI element under it.
    [TestFixture]
    public class GUIMouseEventTests : SceneFixture
    {
        [TearDown]
        public void LiftTheFinger()
        {
            DeviceInput.Step();
            DeviceInput.Step();
            Frames.Run(1);
        }

        GUIMouseReceiver MakeButton(Rect inset)
        {
            Graphics.StartOrIgnore();
            Window.Resize(320, 480);
            GameObject eye = Make("Eye");
            eye.AddComponent<Camera>();
            eye.AddComponent<GUILayer>();
            GameObject button = Make("Button");
            button.transform.position = Vector3.zero;
            GUITexture image = button.AddComponent<GUITexture>();
            image.texture = new Texture2D(4, 4);
            image.pixelInset = inset;
            GUIMouseReceiver receiver = button.AddComponent<GUIMouseReceiver>();
            Frames.Run(1); // the layer knows its elements once it drew them
            return receiver;
        }

        // Points of the 320 x 480 view, y from the top: (40, 440) is pixel (40, 40).
        void Tap(float x, float y)
        {
            DeviceInput.Touch(0, (int)TouchPhase.Began, x, y);
            Frames.Run(1);
            DeviceInput.Touch(0, (int)TouchPhase.Ended, x, y);
            Frames.Run(1);
        }

        [Test]
        public void AGUITextureUnderTheMouseGetsDownAndUp()
        {
            GUIMouseReceiver receiver = MakeButton(new Rect(0, 0, 100, 100));
            Tap(40, 440);
            Assert.AreEqual("down, click, up", string.Join(", ", receiver.journal.ToArray()));
        }

        [Test]
        public void AGUITextureBesideTheMouseGetsNothing()
        {
            GUIMouseReceiver receiver = MakeButton(new Rect(0, 0, 100, 100));
            Tap(200, 100);
            Assert.AreEqual(0, receiver.journal.Count);
        }
    }
}
