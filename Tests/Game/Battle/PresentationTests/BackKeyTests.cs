using System.Collections.Generic;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class BackKeyTests : PresentationFixture
    {
        readonly List<string> clicked = new List<string>();

        [SetUp]
        public void ClearClicks() { clicked.Clear(); }

        [TearDown]
        public void LetGoOfTheKey()
        {
            DeviceInput.Key(BackKeyHandler.kEscapeKey, false);
            Frames.Run(1, kFrame);
        }

        BackKeyHandler MakeButton(string name, int priority, bool preferred)
        {
            GameObject holder = Make(name);
            holder.AddComponent<BoxCollider2D>();
            var item = holder.AddComponent<sp2dUIItem>();
            item.OnClick += () => clicked.Add(name);
            var handler = holder.AddComponent<BackKeyHandler>();
            handler.priority = priority;
            handler.preferred = preferred;
            return handler;
        }

        void Press(float secondsBefore)
        {
            DeviceInput.Key(BackKeyHandler.kEscapeKey, true);
            Frames.Run(1, secondsBefore);
            DeviceInput.Key(BackKeyHandler.kEscapeKey, false);
        }

        [Test]
        public void TwoPressesCloserThanTheGuardTapOnce()
        {
            MakeButton("Back", 0, false);
            Step(1);
            Press(kFrame);
            CollectionAssert.AreEqual(new[] { "Back" }, clicked, "one tap although every handler runs the check");
            Frames.Run(1, 0.0025f);
            Press(0.0025f);
            Assert.AreEqual(1, clicked.Count, "0.005 s later: refused");
            Frames.Run(1, kFrame);
            Press(kFrame);
            Assert.AreEqual(2, clicked.Count);
        }

        [Test]
        public void ThePreferredPassNeedsTheTopPriorityElseSceneOrderDecides()
        {
            MakeButton("Preferred", 1, true);
            MakeButton("Top", 3, false);
            MakeButton("Other", 2, false);
            Step(1);
            Press(kFrame);
            Assert.AreEqual(1, clicked.Count);
            Assert.AreNotEqual("Preferred", clicked[0], "priority 1 is not the top one (3)");

            clicked.Clear();
            MakeButton("TopPreferred", 3, true);
            Step(1);
            Press(kFrame);
            CollectionAssert.AreEqual(new[] { "TopPreferred" }, clicked);
        }

        [Test]
        public void HiddenOrDisabledButtonsAreNotUsable()
        {
            BackKeyHandler hidden = MakeButton("Hidden", 5, true);
            hidden.gameObject.SetActive(false);
            BackKeyHandler off = MakeButton("Off", 5, true);
            off.GetComponent<BoxCollider2D>().enabled = false;
            MakeButton("Plain", 0, false);
            Step(1);
            Press(kFrame);
            CollectionAssert.AreEqual(new[] { "Plain" }, clicked);
        }

        // A pause menu opened over a menu of higher priority: its veil takes every tap on what is behind,
        // so the back key resumes instead of closing the menu under the veil.
        [Test]
        public void AButtonBehindAVeilIsNotTheKeys()
        {
            Make("UI").AddComponent<sp2dUIManager>();
            GameObject eye = Make("UI Camera");
            eye.transform.position = new Vector3(0f, 0f, -10f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 5f;
            eye.AddComponent<sp2dUICamera>().raycastType = sp2dUIRaycastType.Physics2D;
            BackKeyHandler behind = MakeButton("Close", 2, true);
            behind.transform.position = new Vector3(3f, 3f, 0f);
            GameObject veil = Make("Veil");
            veil.transform.position = new Vector3(0f, 0f, -1f);
            veil.AddComponent<BoxCollider2D>().size = new Vector2(20f, 20f);
            BackKeyHandler resume = MakeButton("Resume", 1, true);
            resume.transform.position = new Vector3(0f, 0f, -2f);
            Step(1);
            Press(kFrame);
            CollectionAssert.AreEqual(new[] { "Resume" }, clicked);

            clicked.Clear();
            veil.SetActive(false);
            Frames.Run(1, kFrame);
            Press(kFrame);
            CollectionAssert.AreEqual(new[] { "Close" }, clicked, "with the veil gone the higher priority wins");
        }
    }
}
