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

    // A UI manager and a UI camera on the 320 x 480 view: the camera sits 10 units in front and shows
    // 10 units of height (48 pixels a unit), so world (0, 0) is the view's centre (160, 240).
    public class UIFixture : SceneFixture
    {
        protected const float kFrame = 0.025f;
        protected const float kPixelsPerUnit = 48f;
        protected readonly List<string> happened = new List<string>();
        protected sp2dUIManager manager;
        protected Camera camera;

        [SetUp]
        public void OneUI()
        {
            happened.Clear();
            Window.Resize(320, 480);
            Input.multiTouchEnabled = true;
            Time.timeScale = 1f;
            manager = Make("UI").AddComponent<sp2dUIManager>();
            camera = MakeCamera("UICamera", 0f, sp2dUIRaycastType.Physics3D);
            Frames.Run(1, kFrame);
        }

        [TearDown]
        public void LiftTheFingers()
        {
            DeviceInput.Step();
            DeviceInput.Step();
            Frames.Run(1, kFrame);
            Input.multiTouchEnabled = false;
            Time.timeScale = 1f;
        }

        protected Camera MakeCamera(string name, float depth, sp2dUIRaycastType type)
        {
            GameObject eye = Make(name);
            eye.transform.position = new Vector3(0, 0, -10);
            Camera made = eye.AddComponent<Camera>();
            made.orthographic = true;
            made.orthographicSize = 5;
            made.depth = depth;
            eye.AddComponent<sp2dUICamera>().raycastType = type;
            return made;
        }

        // An item with a one-unit box at (x, y) in world units, its events written to happened as
        // "<name> down", "<name> up", "<name> click", "<name> release".
        protected sp2dUIItem MakeItem(string name, float x, float y, Transform parent = null)
        {
            GameObject holder = Make(name, parent);
            holder.transform.position = new Vector3(x, y, 0);
            holder.AddComponent<BoxCollider>();
            var item = holder.AddComponent<sp2dUIItem>();
            item.OnDown += () => happened.Add(name + " down");
            item.OnUp += () => happened.Add(name + " up");
            item.OnClick += () => happened.Add(name + " click");
            item.OnRelease += () => happened.Add(name + " release");
            return item;
        }

        protected static Vector2 ScreenOf(float x, float y)
        {
            return new Vector2(160f + x * kPixelsPerUnit, 240f + y * kPixelsPerUnit);
        }

        // One frame with one finger at world point (x, y); the shell's points count y from the top.
        protected static void Finger(int finger, TouchPhase phase, float x, float y)
        {
            Vector2 screen = ScreenOf(x, y);
            DeviceInput.Touch(finger, (int)phase, screen.x, 480f - screen.y);
            Frames.Run(1, kFrame);
        }

        protected static void NoFingers()
        {
            DeviceInput.Step();
            Frames.Run(1, kFrame);
        }

        protected string Journal() { return string.Join(", ", happened.ToArray()); }
    }
}
