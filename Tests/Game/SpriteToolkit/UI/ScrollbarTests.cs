using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // A vertical scrollbar at the origin: a track of 4 units going down from it, a thumb of 1 unit, and
    // the up and down buttons to the right of it.
    [TestFixture]
    public class ScrollbarTests : UIFixture
    {
        public class Receiver : MonoBehaviour
        {
            public int received;
            void Scrolled(sp2dUIScrollbar bar) { ++received; }
        }

        sp2dUIScrollbar bar;
        Transform thumb;
        readonly System.Collections.Generic.List<string> scrolls = new System.Collections.Generic.List<string>();
        float pressedAt;

        [SetUp]
        public void OneBar()
        {
            scrolls.Clear();
            GameObject held = Make("Bar");
            held.SetActive(false);
            bar = held.AddComponent<sp2dUIScrollbar>();
            sp2dUIItem track = MakeItem("Track", 0.5f, -2, held.transform);
            track.GetComponent<BoxCollider>().size = new Vector3(1, 4, 1);
            thumb = Make("Thumb", held.transform).transform;
            bar.trackItem = track;
            bar.thumbTransform = thumb;
            bar.upButton = MakeItem("Up", 3, 1, held.transform);
            bar.downButton = MakeItem("Down", 3, -1, held.transform);
            bar.trackLength = 4;
            bar.thumbLength = 1;
            bar.OnScroll += b => scrolls.Add(b.Value.ToString("0.##"));
            held.SetActive(true);
            Frames.Run(1, kFrame);
            happened.Clear();
        }

        [Test]
        public void AThumbAsLongAsTheTrackStaysAtItsOrigin()
        {
            bar.thumbLength = bar.trackLength;
            foreach (float value in new[] { 0f, 0.5f, 1f })
            {
                bar.Value = value;
                Assert.AreEqual(Vector3.zero, thumb.localPosition, "at " + value);
            }
            Finger(0, TouchPhase.Began, 0.5f, -1.5f);
            Assert.AreEqual(0f, bar.Value, "a track press with no travel gives 0");
        }

        [Test]
        public void ATrackPressJumpsTheThumbsOriginUnderTheFinger()
        {
            Finger(0, TouchPhase.Began, 0.5f, -1.5f);
            Assert.AreEqual(0.5f, bar.Value, 1e-4f);
            Assert.AreEqual(-1.5f, thumb.localPosition.y, 1e-4f);
        }

        [Test]
        public void ADraggedThumbFollowsTheFingerWithoutJumping()
        {
            bar.enabled = false;
            thumb.localPosition = new Vector3(0, 0, -0.5f);
            thumb.gameObject.AddComponent<BoxCollider>();
            bar.thumbItem = thumb.gameObject.AddComponent<sp2dUIItem>();
            bar.enabled = true;
            Finger(0, TouchPhase.Began, 0, -0.25f);
            Assert.AreEqual(0f, bar.Value, 1e-4f, "the press alone does not move it");
            Finger(0, TouchPhase.Moved, 0, -1.25f);
            Assert.AreEqual(1f / 3f, bar.Value, 1e-4f);
            Assert.AreEqual(-1f, thumb.localPosition.y, 1e-4f);
            Finger(0, TouchPhase.Ended, 0, -1.25f);
            NoFingers();
            Assert.AreEqual(1f / 3f, bar.Value, 1e-4f);
        }

        [Test]
        public void HoldingTheDownButtonRepeatsAfterTheFirstDelayThenFaster()
        {
            var stepTimes = new System.Collections.Generic.List<float>();
            bar.OnScroll += b => stepTimes.Add(Time.realtimeSinceStartup - pressedAt);
            pressedAt = Time.realtimeSinceStartup + kFrame;
            Finger(0, TouchPhase.Began, 3, -1);
            for (float held = kFrame; held < 1.5f - kFrame / 2; held += kFrame)
                Finger(0, TouchPhase.Stationary, 3, -1);
            Assert.AreEqual(0.4f, bar.Value, 1e-5f);
            float[] expected = { 0f, 0.55f, 1.0f, 1.45f };
            Assert.AreEqual(expected.Length, stepTimes.Count);
            for (int i = 0; i < expected.Length; ++i)
                Assert.AreEqual(expected[i], stepTimes[i], kFrame + 1e-4f, "step " + i);
            Finger(0, TouchPhase.Ended, 3, -1);
            Frames.Run(40, kFrame);
            Assert.AreEqual(0.4f, bar.Value, 1e-5f, "the repeat stops with the release");
        }

        [Test]
        public void TheUpButtonOfAVerticalBarLowersTheValue()
        {
            bar.Value = 0.5f;
            bar.upButton.EmulateClick();
            Assert.AreEqual(0.4f, bar.Value, 1e-5f);
        }

        [Test]
        public void SettingTheCurrentValueStillRaisesAndSends()
        {
            var receiver = Make("Receiver").AddComponent<Receiver>();
            bar.SendMessageTarget = receiver.gameObject;
            bar.scrollMessage = "Scrolled";
            bar.Value = 0.3f;
            bar.Value = 0.3f;
            bar.SetValueWithoutEvent(0.6f);
            Assert.AreEqual("0.3, 0.3", string.Join(", ", scrolls.ToArray()));
            Assert.AreEqual(2, receiver.received);
            Assert.AreEqual(-1.8f, thumb.localPosition.y, 1e-4f, "placed without an event");
        }

        [Test]
        public void AFillBarMirrorsTheValue()
        {
            var fill = Make("Fill").AddComponent<sp2dUIFillBar>();
            fill.scaledBar = Make("Scaled").transform;
            bar.fillBar = fill;
            bar.SetValueWithoutEvent(0.7f);
            Assert.AreEqual(0.7f, fill.Value, 1e-6f);
        }

        [Test]
        public void ALayoutResizeChangesTheTrackLength()
        {
            var layout = Make("Layout").AddComponent<sp2dUIFrame>();
            bar.Layout = layout;
            layout.Reshape(new Vector3(0, -2, 0), Vector3.zero, true);
            Assert.AreEqual(6f, bar.trackLength, 1e-5f);
        }
    }
}
