using System;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class UserAuthorizationDialogTests
    {
        const int Camera = 1;
        const int Microphone = 2;
        static readonly Type DialogType = typeof(GUI).Assembly.GetType("NorvoEngine.UserAuthorizationDialog");

        // Where the dialog's buttons are: its window plus the button's place in the window's layout.
        static Rect ButtonOnScreen(int index)
        {
            Object dialog = Object.FindObjectOfType(DialogType);
            Assert.IsNotNull(dialog, "the dialog is shown");
            Rect window = (Rect)DialogType.GetField("m_WindowRect", Flags.Instance).GetValue(dialog);
            var windows = (System.Collections.IDictionary)typeof(GUILayoutUtility).GetField("storedWindows", Flags.Static).GetValue(null);
            object cache = windows[0];
            object root = cache.GetType().GetField("topLevel", Flags.Instance).GetValue(cache);
            var rootEntries = (System.Collections.IList)root.GetType().GetField("entries", Flags.Instance).GetValue(root);
            // Flexible space, the text row, flexible space, the button row, flexible space.
            object row = rootEntries[3];
            var buttons = (System.Collections.IList)row.GetType().GetField("entries", Flags.Instance).GetValue(row);
            // Deny, flexible space, allow and remember, space, allow.
            object entry = buttons[new[] { 0, 2, 4 }[index]];
            Rect r = (Rect)entry.GetType().GetField("rect", Flags.Instance).GetValue(entry);
            return new Rect(window.x + r.x, window.y + r.y, r.width, r.height);
        }

        static void TapButton(int index)
        {
            Rect button = ButtonOnScreen(index);
            GUIEvents.Tap(button.x + button.width / 2, button.y + button.height / 2);
            Frames.Run(1);
        }

        // Shows the dialog for the request: its first GUI event creates it and lays it out.
        static void ShowDialogFor(int modes)
        {
            Assert.IsTrue(Authorization.Request(modes));
            GUIEvents.Push(GUIEvents.MouseUp, -100, -100);
            Frames.Run(1);
        }

        [SetUp]
        public void StartClean()
        {
            Authorization.Reset();
            Window.SetScreenSize(1024, 768);
        }

        [TearDown]
        public void EndClean()
        {
            Authorization.Reset();
            Frames.Run(1);
        }

        [Test]
        public void TheWindowIsCentredOnTheScreen()
        {
            ShowDialogFor(Camera);
            Object dialog = Object.FindObjectOfType(DialogType);
            Assert.AreEqual(new Rect(320, 307, 385, 155), DialogType.GetField("m_WindowRect", Flags.Instance).GetValue(dialog));
        }

        // Deny, allow and remember, allow: the granted modes and whether the next request is asked again.
        [TestCase(0, 0, Camera)]
        [TestCase(1, Camera, 0)]
        [TestCase(2, Camera, Camera)]
        public void EachButtonRepliesAndTheDialogGoes(int button, int granted, int pendingAfterSecondRequest)
        {
            ShowDialogFor(Camera);
            TapButton(button);
            Assert.AreEqual(0, Authorization.PendingModes(), "the reply ends the request");
            Assert.AreEqual(granted, Authorization.GrantedModes());
            Frames.Run(1);
            GUIEvents.Push(GUIEvents.MouseUp, -100, -100);
            Frames.Run(1);
            Assert.IsNull(Object.FindObjectOfType(DialogType), "no dialog without a request");

            Assert.IsTrue(Authorization.Request(Camera));
            Assert.AreEqual(pendingAfterSecondRequest, Authorization.PendingModes(),
                            "only allow and remember answers the next request without asking");
        }

        [Test]
        public void WhileTheDialogShowsOtherScriptsGetNoGUIEvents()
        {
            GameObject other = new GameObject("Other");
            try
            {
                LayoutWindowScript script = other.AddComponent<LayoutWindowScript>();
                ShowDialogFor(Microphone);
                GUIEvents.Tap(100 + 8 + 10, 50 + 95 + 10);
                Frames.Run(1);
                Assert.AreEqual(0, script.clicks);
                Assert.AreEqual(Microphone, Authorization.PendingModes());
            }
            finally
            {
                Object.DestroyImmediate(other);
            }
        }

        [Test]
        public void TheSmallestScreenShowsTheDialogAndASmallerOneDeniesFromStart()
        {
            Window.SetScreenSize(385, 155);
            ShowDialogFor(Camera);
            Assert.AreEqual(Camera, Authorization.PendingModes());
            Authorization.Reset();
            Frames.Run(1);

            Window.SetScreenSize(384, 600);
            LogCapture.Start();
            ShowDialogFor(Camera);
            string log = LogCapture.Stop();
            Assert.AreEqual(0, Authorization.PendingModes());
            Assert.AreEqual(0, Authorization.GrantedModes());
            StringAssert.Contains("too small", log);
        }
    }
}
