using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // The up/down button mirrors its item's press through its two state objects.
    [TestFixture]
    public class UpDownButtonTests : UIFixture
    {
        GameObject up, down;

        sp2dUIUpDownButton MakeButton(bool useReleaseEvent)
        {
            sp2dUIItem item = MakeItem("B", 0, 0);
            item.gameObject.SetActive(false);
            var button = item.gameObject.AddComponent<sp2dUIUpDownButton>();
            button.uiItem = item;
            button.useReleaseEvent = useReleaseEvent;
            up = Make("Up");
            down = Make("Down");
            button.upStateObject = up;
            button.downStateObject = down;
            item.gameObject.SetActive(true);
            Frames.Run(1, kFrame);
            return button;
        }

        string Shows() { return (up.activeSelf ? "up" : "") + (down.activeSelf ? "down" : ""); }

        // A finger that slides off the item ends its press (the item's up) but releases it only when lifted:
        // the button comes up at the first by default, at the second with the release event.
        [TestCase(false, "up")]
        [TestCase(true, "down")]
        public void TheButtonIsDownFromThePressUntilItsUpOrReleaseEvent(bool useReleaseEvent, string afterSlidingOff)
        {
            MakeButton(useReleaseEvent);
            Assert.AreEqual("up", Shows(), "Start shows the up state only");
            Finger(0, TouchPhase.Began, 0, 0);
            Assert.AreEqual("down", Shows());
            Finger(0, TouchPhase.Moved, 3, 0);
            Assert.AreEqual(afterSlidingOff, Shows());
            Finger(0, TouchPhase.Ended, 3, 0);
            Assert.AreEqual("up", Shows());
        }

        [Test]
        public void ADisabledButtonNoLongerFollowsItsItem()
        {
            sp2dUIUpDownButton button = MakeButton(false);
            button.enabled = false;
            Finger(0, TouchPhase.Began, 0, 0);
            Assert.AreEqual("B down", Journal());
            Assert.AreEqual("up", Shows());
            button.enabled = true;
            Finger(0, TouchPhase.Ended, 0, 0);
            Assert.AreEqual("up", Shows());
        }
    }
}
