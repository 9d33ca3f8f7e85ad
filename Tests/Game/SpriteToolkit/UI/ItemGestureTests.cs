using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // Gestures through the shell's touches and the manager, and the item's own rules called directly.
    [TestFixture]
    public class ItemGestureTests : UIFixture
    {
        public class Receiver : MonoBehaviour
        {
            public int received;
            void Clicked(sp2dUIItem item) { ++received; }
        }

        [Test]
        public void TapRaisesDownUpClickRelease()
        {
            MakeItem("A", 0, 0);
            Frames.Run(1, kFrame);
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Ended, 0, 0);
            Assert.AreEqual("A down, A up, A click, A release", Journal());
        }

        [TestCase(false, "A down, A up, A release")]
        [TestCase(true, "A down, A up, A release")]
        public void SlidingOffEndsThePressWithoutAClick(bool slideBack, string expected)
        {
            sp2dUIItem item = MakeItem("A", 0, 0);
            Frames.Run(1, kFrame);
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Moved, 3, 3);
            if (slideBack)
                Finger(0, TouchPhase.Moved, 0, 0);
            Assert.IsFalse(item.IsPressed, "a cancelled press is not restored");
            Finger(0, TouchPhase.Ended, slideBack ? 0 : 3, slideBack ? 0 : 3);
            Assert.AreEqual(expected, Journal());
        }

        // Handlers added and taken off as pooled controls do at every show (+x adds x, -x takes it off);
        // a press then calls what is on the list, each once, in the order added.
        [TestCase("+x +y -y +y", "A down, x, y")]
        [TestCase("+x +y -y +z", "A down, x, z")]
        [TestCase("+x +y -x -y +y +x", "A down, y, x")]
        [TestCase("+x +y -y -x +x +y +z -y", "A down, x, z")]
        [TestCase("+x +y +z -y +y -z", "A down, x, y")]
        [TestCase("+x -x -x +y", "A down, y")]
        public void PressCallsTheDownHandlersOnTheListAfterResubscribing(string steps, string expected)
        {
            sp2dUIItem item = MakeItem("A", 0, 0);
            var handlers = new System.Collections.Generic.Dictionary<char, System.Action>();
            foreach (char name in "xyz")
            {
                char kept = name;
                handlers[name] = () => happened.Add(kept.ToString());
            }
            foreach (string step in steps.Split(' '))
            {
                if (step[0] == '+')
                    item.OnDown += handlers[step[1]];
                else
                    item.OnDown -= handlers[step[1]];
            }
            item.Press(new sp2dUITouch());
            Assert.AreEqual(expected, Journal());
        }

        [Test]
        public void ChildThenParentWhenTheParentAcceptsChildPresses()
        {
            sp2dUIItem parent = MakeItem("P", 0, 0);
            parent.acceptsChildPresses = true;
            sp2dUIItem child = MakeItem("C", 0, 0, parent.transform);
            child.isChildOfAnotherItem = true;
            child.RefreshParent();
            Assert.AreSame(parent, child.ParentItem);
            child.Press(new sp2dUITouch());
            child.Release();
            Assert.AreEqual("C down, P down, C up, C click, C release, P up, P click, P release", Journal());
        }

        [Test]
        public void AParentThatDoesNotAcceptStillGetsTheRelease()
        {
            sp2dUIItem parent = MakeItem("P", 0, 0);
            sp2dUIItem child = MakeItem("C", 0, 0, parent.transform);
            child.SetParentItem(parent);
            Assert.IsTrue(child.Press(new sp2dUITouch()));
            Assert.IsFalse(parent.IsPressed);
            child.Release();
            Assert.AreEqual("C down, C up, C click, C release, P release", Journal());
        }

        [Test]
        public void SlidingFromAParentOntoItsChildKeepsTheParentPressed()
        {
            sp2dUIItem parent = MakeItem("P", 0, 0);
            sp2dUIItem child = MakeItem("C", 0, 0, parent.transform);
            child.SetParentItem(parent);
            parent.Press(new sp2dUITouch());
            parent.CurrentOverItem(child);
            Assert.IsTrue(parent.IsPressed);
        }

        [Test]
        public void ASecondPressReturnsFalseAndRaisesNothing()
        {
            sp2dUIItem item = MakeItem("A", 0, 0);
            Assert.IsTrue(item.Press(new sp2dUITouch()));
            Assert.IsFalse(item.Press(new sp2dUITouch()));
            Assert.AreEqual("A down", Journal());
        }

        [Test]
        public void EmulateClickOnADisabledItemRaisesAllFourAndLeavesThePressState()
        {
            sp2dUIItem item = MakeItem("A", 0, 0);
            item.enabled = false;
            item.EmulateClick();
            Assert.AreEqual("A down, A up, A click, A release", Journal());
            Assert.IsFalse(item.IsPressed);
        }

        [TestCase(true, "", 0)]
        [TestCase(false, "Clicked", 0)]
        [TestCase(true, "Clicked", 1)]
        public void MessagesNeedATargetAndAName(bool withTarget, string name, int expected)
        {
            sp2dUIItem item = MakeItem("A", 0, 0);
            var receiver = Make("Receiver").AddComponent<Receiver>();
            if (withTarget)
                item.sendMessageTarget = receiver.gameObject;
            item.clickMessageName = name;
            item.EmulateClick();
            Assert.AreEqual(expected, receiver.received);
        }

        [Test]
        public void FindParentItemIgnoresTheItemsOwnObject()
        {
            sp2dUIItem root = MakeItem("R", 0, 0);
            GameObject middle = Make("M", root.transform);
            sp2dUIItem child = MakeItem("C", 0, 0, middle.transform);
            middle.AddComponent<sp2dUIItem>();
            Assert.AreSame(middle.GetComponent<sp2dUIItem>(), child.FindParentItem());
            Assert.IsNull(root.FindParentItem());
            Assert.IsFalse(child.IsAncestorOf(child), "not its own ancestor");
        }
    }
}
