using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // The hover notices the manager passes in single-touch mode, called directly, and the widgets on them.
    [TestFixture]
    public class HoverTests : UIFixture
    {
        sp2dUIItem HoverItem(string name, sp2dUIItem parent = null)
        {
            sp2dUIItem item = MakeItem(name, 0, 0, parent != null ? parent.transform : null);
            item.isHoverEnabled = true;
            item.SetParentItem(parent);
            item.OnHoverOver += () => happened.Add(name + " over");
            item.OnHoverOut += () => happened.Add(name + " out");
            return item;
        }

        static void MouseAt(float x, float y)
        {
            Vector2 screen = ScreenOf(x, y);
            DeviceInput.Mouse(screen.x, 480f - screen.y);
            Frames.Run(1, kFrame);
        }

        // The pointer hovers items until the first real touch: from then on the device has fingers, and the
        // manager never processes hover again.
        [Test]
        public void AfterTheFirstTouchThePointerNoLongerHovers()
        {
            HoverItem("A");
            sp2dUIItem b = HoverItem("B");
            b.transform.position = new Vector3(3, 0, 0);
            MouseAt(0, 0);
            Assert.AreEqual("A over", Journal());
            MouseAt(3, 0);
            StringAssert.Contains("B over", Journal(), "still hovering before any touch");
            Finger(0, TouchPhase.Began, -3, 3);
            Finger(0, TouchPhase.Ended, -3, 3);
            happened.Clear();
            MouseAt(0, 0);
            MouseAt(3, 0);
            StringAssert.DoesNotContain("over", Journal());
        }

        [Test]
        public void MovingFromAParentOntoItsChildKeepsTheParentHovered()
        {
            sp2dUIItem parent = HoverItem("P");
            sp2dUIItem child = HoverItem("C", parent);
            Assert.IsFalse(parent.HoverOver(null));
            Assert.IsTrue(child.HoverOver(parent), "the parent was just notified: no hover-out for it");
            child.HoverOut(null);
            Assert.AreEqual("P over, C over, C out, P out", Journal());
        }

        [Test]
        public void TheUpDownHoverButtonReportsOnlyChangesOfItsOverState()
        {
            sp2dUIItem item = HoverItem("B");
            item.gameObject.SetActive(false);
            var button = item.gameObject.AddComponent<sp2dUIUpDownHoverButton>();
            button.uiItem = item;
            GameObject up = Make("Up"), lit = Make("Lit");
            button.upStateObject = up;
            button.downStateObject = lit;
            button.hoverStateObject = lit;
            int changes = 0;
            button.OnOverChanged += b => ++changes;
            item.gameObject.SetActive(true);
            Frames.Run(1, kFrame);

            item.HoverOver(null);
            item.Press(new sp2dUITouch());
            item.HoverOut(null);
            Assert.AreEqual(1, changes, "pressing while hovered and leaving while pressed change nothing");
            Assert.IsTrue(lit.activeSelf && !up.activeSelf, "the shared down and hover object shows");
            item.Release();
            Assert.AreEqual(2, changes);
            Assert.IsTrue(up.activeSelf && !lit.activeSelf);
        }

        [Test]
        public void AHoverItemWithoutStateObjectsStillRaisesOnlyOnChanges()
        {
            sp2dUIItem item = HoverItem("H");
            item.gameObject.SetActive(false);
            var hover = item.gameObject.AddComponent<sp2dUIHoverItem>();
            hover.uiItem = item;
            int changes = 0;
            hover.OnHoverChanged += h => ++changes;
            item.gameObject.SetActive(true);
            item.HoverOver(null);
            hover.IsOver = true;
            item.HoverOut(null);
            Assert.AreEqual(2, changes);
            Assert.IsFalse(hover.IsOver);
        }
    }
}
