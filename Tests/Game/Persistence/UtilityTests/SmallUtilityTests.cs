using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;
using Persistence;

namespace NorvoTests
{
    [TestFixture]
    public class SmallUtilityTests : SceneFixture
    {
        [TestCase("FF0000", 255, 0, 0)]
        [TestCase("0a 8 f", 10, 8, 15)]
        [TestCase("12345", 0, 0, 0)]
        [TestCase("GG0000", 0, 0, 0)]
        public void FromHexReadsThreeHexadecimalPairs(string text, int r, int g, int b)
        {
            Color32 color = ColorHex.FromHex(text);
            Assert.AreEqual(new[] { r, g, b, 255 }, new int[] { color.r, color.g, color.b, color.a });
        }

        [Test]
        public void ToHexWritesRedGreenBlue()
        {
            Assert.AreEqual("0A80FF", ColorHex.ToHex(new Color32(10, 128, 255, 7)));
        }

        [TestCase(5.0f, 5.0f, 10.0f, false, false)]
        [TestCase(5.0f, 5.0f, 10.0f, true, true)]
        [TestCase(7.0f, 5.0f, 10.0f, false, true)]
        [TestCase(float.NaN, 5.0f, 10.0f, true, false)]
        public void InRangeTestsTheBounds(float value, float min, float max, bool inclusive, bool expected)
        {
            Assert.AreEqual(expected, MathUtil.InRange(value, min, max, inclusive));
            if (!float.IsNaN(value))
                Assert.AreEqual(expected, MathUtil.InRangeInt((int)value, (int)min, (int)max, inclusive));
        }

        [Test]
        public void AThrowNeverGoesBelowZero()
        {
            NorvoEngine.Random.seed = 5;
            Assert.AreEqual(0, new Roll(2, 6, -20).Throw());
            for (int round = 0; round < 50; ++round)
            {
                int thrown = Roll.ThrowDice(2, 6, 1);
                Assert.That(thrown, Is.InRange(3, 13));
            }
        }

        [Test]
        public void CameraLayersChangeTheCullingMask()
        {
            Camera camera = Make("Camera").AddComponent<Camera>();
            camera.cullingMask = 0;
            camera.ShowLayer(1 << 3);
            Assert.IsTrue(camera.IsLayerVisible(1 << 3));
            camera.SetLayerVisible(1 << 3, true);
            Assert.AreEqual(1 << 3, camera.cullingMask);
            camera.ToggleLayer(1 << 4);
            camera.HideLayer(1 << 3);
            Assert.AreEqual(1 << 4, camera.cullingMask);
            camera.ShowLayer("no such layer");
            Assert.AreEqual(1 << 4 | 1 << 31, camera.cullingMask, "an unknown layer is bit 31");
            Assert.IsFalse(camera.IsLayerVisible("no such layer"), "the sign bit alone is no visible layer");
            Assert.IsTrue(camera.IsLayerVisible(1 << 4));
        }

        [Test]
        public void HierarchyHelpersWalkParentsAndChildren()
        {
            GameObject root = Make("Root");
            root.AddComponent<Camera>();
            GameObject middle = Make("Middle", root.transform);
            GameObject leaf = Make("Leaf", middle.transform);
            leaf.AddComponent<Camera>();
            Assert.AreSame(root, GameObjectHelpers.FindParentWithComponent<Camera>(leaf));
            Assert.IsNull(GameObjectHelpers.FindParentWithComponent<Camera>(root));
            GameObjectHelpers.SetLayerRecursively(middle, 5);
            Assert.AreEqual(new[] { 0, 5, 5 }, new[] { root.layer, middle.layer, leaf.layer });
        }

        [TestCase(40.0f, "40.0", 0)]
        [TestCase(20.0f, "20.0", 1)]
        [TestCase(10.0f, "10.0", 2)]
        public void TheFrameRateColourFollowsTheRate(float rate, string text, int colour)
        {
            FpsDisplay display = Make("Fps").AddComponent<FpsDisplay>();
            display.accumulated = rate * 4;
            display.frames = 4;
            display.Sample();
            Assert.AreEqual(text, display.fpsText);
            Assert.AreEqual(new[] { Color.green, Color.red, Color.yellow }[colour], display.color);
            Assert.AreEqual(0, display.frames);
        }

        // The settings' toggle switches the display off and on again: it goes on measuring, at 30 frames a
        // second of the host's frames, every half second.
        [Test]
        public void TheFrameRateIsMeasuredAgainAfterTheDisplayIsSwitchedOffAndOn()
        {
            FpsDisplay display = Make("Fps").AddComponent<FpsDisplay>();
            Frames.Run(20);
            Assert.AreEqual("30.0", display.fpsText);
            display.gameObject.SetActive(false);
            display.fpsText = "";
            display.gameObject.SetActive(true);
            Frames.Run(20);
            Assert.AreEqual("30.0", display.fpsText);
            Assert.That(display.frames, Is.LessThan(16), "counted since the last measurement only");
        }

        // A display loaded with a scene (here a copy, which goes through the same field transfer) draws its
        // rate in white, centred in the window, as one made in code does.
        [Test]
        public void ALoadedDisplayMakesItsOwnLabelStyle()
        {
            Window.SetScreenSize(960, 640);
            FpsDisplay made = Make("Fps").AddComponent<FpsDisplay>();
            made.gameObject.SetActive(false);
            GameObject copied = (GameObject)Object.Instantiate(made.gameObject);
            FpsDisplay copy = copied.GetComponent<FpsDisplay>();
            try
            {
                copied.SetActive(true);
                Frames.Run(2);
                Assert.IsNotNull(copy.labelStyle);
                Assert.AreEqual(TextAnchor.MiddleCenter, copy.labelStyle.alignment);
                Assert.AreEqual(Color.white, copy.labelStyle.normal.textColor);
            }
            finally
            {
                Object.DestroyImmediate(copied);
            }
        }

        // The window at (10, 10, 75, 50) pressed inside and dragged by (100, 50): with dragging allowed it
        // follows anywhere on the screen, without it stays.
        [TestCase(true, 110.0f, 60.0f)]
        [TestCase(false, 10.0f, 10.0f)]
        public void TheFrameRateWindowFollowsADragOnlyWhenDraggingIsAllowed(bool allowDrag, float x, float y)
        {
            Window.SetScreenSize(960, 640);
            FpsDisplay display = Make("Fps").AddComponent<FpsDisplay>();
            display.allowDrag = allowDrag;
            Frames.Run(1);
            GUIEvents.Push(GUIEvents.MouseDown, 40.0f, 30.0f);
            Frames.Run(1);
            GUIEvents.Push(GUIEvents.MouseDrag, 140.0f, 80.0f);
            Frames.Run(1);
            GUIEvents.Push(GUIEvents.MouseUp, 140.0f, 80.0f);
            Frames.Run(1);
            Assert.AreEqual(new Rect(x, y, 75.0f, 50.0f), display.windowRect);
        }
    }

    // Events for the next frame's GUI input pass (GUI coordinates: pixels, origin top left), from the test host.
    static class GUIEvents
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Push(int type, float x, float y);

        public const int MouseDown = 0;
        public const int MouseUp = 1;
        public const int MouseDrag = 3;
    }

    // The screen the GUI passes see, from the test host.
    static class Window
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetScreenSize(int width, int height);
    }
}
