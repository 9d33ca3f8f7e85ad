using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class WidgetTests : UIFixture
    {
        public class Receiver : MonoBehaviour
        {
            public int received;
            void Toggled(sp2dUIToggleButton button) { ++received; }
        }

        sp2dUIToggleButton MakeToggle(string name, float x, bool on = true)
        {
            sp2dUIItem item = MakeItem(name, x, 0);
            item.gameObject.SetActive(false);
            var toggle = item.gameObject.AddComponent<sp2dUIToggleButton>();
            toggle.uiItem = item;
            toggle.isOn = on;
            toggle.OnToggle += b => happened.Add(name + (b.IsOn ? " on" : " off"));
            item.gameObject.SetActive(true);
            return toggle;
        }

        [Test]
        public void ANewToggleStartsOn()
        {
            Assert.IsTrue(Make("T").AddComponent<sp2dUIToggleButton>().IsOn);
        }

        [TestCase(false, false, "T down, T up, T release")] // released outside: no click, no toggle
        [TestCase(true, false, "T down, T off, T up, T release")]
        [TestCase(false, true, "T down, T up, T click, T off, T release")]
        [TestCase(true, true, "T down, T off, T up, T click, T release")] // the click is ignored
        public void ToggleOnPressDecidesWhichEventToggles(bool toggleOnPress, bool releasedOnIt, string expected)
        {
            sp2dUIToggleButton toggle = MakeToggle("T", 0);
            toggle.toggleOnPress = toggleOnPress;
            Frames.Run(1, kFrame);
            Finger(0, TouchPhase.Began, 0, 0);
            if (!releasedOnIt)
                Finger(0, TouchPhase.Moved, 3, 3);
            Finger(0, TouchPhase.Ended, releasedOnIt ? 0 : 3, releasedOnIt ? 0 : 3);
            Assert.AreEqual(expected, Journal());
        }

        [Test]
        public void CodeChangesRaiseOnlyOnAChangeAndSendNoMessage()
        {
            sp2dUIToggleButton toggle = MakeToggle("T", 0);
            var receiver = Make("Receiver").AddComponent<Receiver>();
            toggle.SendMessageTarget = receiver.gameObject;
            toggle.toggleMessage = "Toggled";
            toggle.IsOn = true;
            toggle.IsOn = false;
            Assert.AreEqual("T off", Journal());
            Assert.AreEqual(0, receiver.received);
            toggle.uiItem.EmulateClick();
            Assert.AreEqual(1, receiver.received, "a player's toggle sends the message");
        }

        [Test]
        public void AGroupKeepsOneMemberOnAndIgnoresClicksOnIt()
        {
            sp2dUIToggleButton[] members = { MakeToggle("A", -3), MakeToggle("B", 0), MakeToggle("C", 3) };
            GameObject holder = Make("Group");
            holder.SetActive(false);
            var group = holder.AddComponent<sp2dUIToggleButtonGroup>();
            group.toggleButtons = members;
            int changes = 0;
            group.OnChange += g => ++changes;
            holder.SetActive(true);
            Assert.AreEqual(1, changes);
            Assert.AreSame(members[0], group.SelectedToggleButton);
            Frames.Run(1, kFrame);

            happened.Clear();
            members[0].uiItem.EmulateClick();
            Assert.IsTrue(members[0].IsOn, "a grouped member that is on ignores clicks");
            Assert.AreEqual(1, changes);

            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Ended, 0, 0);
            Assert.AreEqual(new[] { false, true, false }, new[] { members[0].IsOn, members[1].IsOn, members[2].IsOn });
            Assert.AreEqual(1, group.SelectedIndex);
            Assert.AreEqual(2, changes);
        }

        [Test]
        public void SelectingANonMemberOrNoneSwitchesTheMembersOff()
        {
            sp2dUIToggleButton[] members = { MakeToggle("A", -3), MakeToggle("B", 0) };
            var group = Make("Group").AddComponent<sp2dUIToggleButtonGroup>();
            group.ReplaceToggleButtons(members);
            sp2dUIToggleButton stranger = MakeToggle("S", 3);
            group.SelectedToggleButton = stranger;
            Assert.AreEqual(-1, group.SelectedIndex);
            Assert.AreSame(stranger, group.SelectedToggleButton);
            Assert.IsFalse(members[0].IsOn || members[1].IsOn);
            group.SelectedIndex = 1;
            group.SelectedToggleButton = null;
            Assert.IsNull(group.SelectedToggleButton);
            Assert.AreEqual(-1, group.SelectedIndex);
            Assert.IsFalse(members[0].IsOn || members[1].IsOn);
        }

        sp2dUIScaleTweenButton MakeScaleButton(float duration, bool canBeHeldDown)
        {
            sp2dUIItem item = MakeItem("S", 0, 0);
            item.gameObject.SetActive(false);
            var button = item.gameObject.AddComponent<sp2dUIScaleTweenButton>();
            button.uiItem = item;
            button.tweenDuration = duration;
            button.canBeHeldDown = canBeHeldDown;
            button.pressedScale = new Vector3(0.5f, 0.5f, 0.5f);
            item.gameObject.SetActive(true);
            Frames.Run(1, kFrame);
            return button;
        }

        [Test]
        public void AScaleButtonWithoutDurationJumps()
        {
            sp2dUIScaleTweenButton button = MakeScaleButton(0f, true);
            button.uiItem.Press(new sp2dUITouch());
            Assert.AreEqual(0.5f, button.transform.localScale.x, 1e-6f);
            button.uiItem.Release();
            Assert.AreEqual(1f, button.transform.localScale.x, 1e-6f);
        }

        [Test]
        public void ATapOnlyScaleButtonShrinksAndGrowsBackWithoutTheRelease()
        {
            sp2dUIScaleTweenButton button = MakeScaleButton(4 * kFrame, false);
            button.uiItem.Press(new sp2dUITouch());
            float smallest = 1f;
            for (int frame = 0; frame < 6; ++frame)
            {
                Frames.Run(1, kFrame);
                smallest = Mathf.Min(smallest, button.transform.localScale.x);
            }
            Assert.AreEqual(0.5f, smallest, 1e-4f, "shrunk all the way");
            Frames.Run(5, kFrame);
            Assert.AreEqual(1f, button.transform.localScale.x, 1e-6f);
            Assert.IsTrue(button.uiItem.IsPressed, "not released");
        }

        [Test]
        public void ReleasedHalfWayItGrowsBackFromWhereItGotAndEndsAtRest()
        {
            sp2dUIScaleTweenButton button = MakeScaleButton(4 * kFrame, true);
            button.uiItem.Press(new sp2dUITouch());
            Frames.Run(2, kFrame);
            float partway = button.transform.localScale.x;
            Assert.That(partway, Is.LessThan(1f).And.GreaterThan(0.5f));
            button.uiItem.Release();
            Frames.Run(1, kFrame);
            Assert.That(button.transform.localScale.x, Is.LessThanOrEqualTo(partway + 0.2f));
            Frames.Run(6, kFrame);
            Assert.AreEqual(1f, button.transform.localScale.x, 0f, "exactly at rest");
        }

        [Test]
        public void ADraggableDoesNotJump()
        {
            sp2dUIItem item = MakeItem("D", 0.2f, 0.1f);
            item.gameObject.SetActive(false);
            item.gameObject.AddComponent<sp2dUIDraggable>().uiItem = item;
            item.gameObject.SetActive(true);
            Frames.Run(1, kFrame);
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Stationary, 0, 0);
            AreNear(new Vector3(0.2f, 0.1f, 0f), item.transform.position);
            Finger(0, TouchPhase.Moved, 1, 0);
            AreNear(new Vector3(1.2f, 0.1f, 0f), item.transform.position);
        }

        [Test]
        public void EventsWithoutAClipPlayNothing()
        {
            sp2dUIItem item = MakeItem("Silent", 0, 0);
            item.gameObject.SetActive(false);
            item.gameObject.AddComponent<sp2dUIItemSounds>().uiItem = item;
            item.gameObject.SetActive(true);
            item.EmulateClick();
            Assert.IsNull(Object.FindObjectOfType(typeof(sp2dUISoundPlayer)), "no player was needed");
        }

        static void AreNear(Vector3 expected, Vector3 actual)
        {
            Assert.AreEqual(expected.x, actual.x, 1e-3f, "x");
            Assert.AreEqual(expected.y, actual.y, 1e-3f, "y");
            Assert.AreEqual(expected.z, actual.z, 1e-3f, "z");
        }
    }
}
