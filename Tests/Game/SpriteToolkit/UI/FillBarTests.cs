using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class FillBarTests : SceneFixture
    {
        public class Receiver : MonoBehaviour
        {
            public int received;
            void Filled(sp2dUIFillBar bar) { ++received; }
        }

        // A bar as the editor sees it, outside play mode.
        public class EditorFillBar : sp2dUIFillBar
        {
            protected override bool IsPlaying { get { return false; } }
        }

        T MakeBar<T>(out Transform scaled) where T : sp2dUIFillBar
        {
            GameObject held = Make("Bar");
            held.SetActive(false);
            var bar = held.AddComponent<T>();
            scaled = Make("Fill", held.transform).transform;
            bar.scaledBar = scaled;
            held.SetActive(true);
            return bar;
        }

        [Test]
        public void TheBarCompletesOncePerCrossingOfOne()
        {
            Transform scaled;
            sp2dUIFillBar bar = MakeBar<sp2dUIFillBar>(out scaled);
            var receiver = Make("Receiver").AddComponent<Receiver>();
            bar.sendMessageTarget = receiver.gameObject;
            bar.completeMessage = "Filled";
            int filled = 0;
            bar.OnFilled += () => ++filled;

            bar.Value = 1.5f;
            Assert.AreEqual(1f, bar.Value);
            Assert.AreEqual(1f, scaled.localScale.x);
            Assert.AreEqual(1, filled);
            bar.Value = 1f;
            Assert.AreEqual(1, filled, "already full");
            bar.Value = 0.99f;
            Assert.IsFalse(bar.isComplete);
            bar.Value = 1f;
            Assert.AreEqual(2, filled);
            Assert.AreEqual(2, receiver.received);
        }

        [Test]
        public void ACroppedSpriteWinsOverATransform()
        {
            Transform scaled;
            sp2dUIFillBar bar = MakeBar<sp2dUIFillBar>(out scaled);
            bar.croppedBar = Make("Cropped").AddComponent<sp2dCroppedSprite>();
            bar.Value = 0.25f;
            Assert.AreEqual(new Vector2(0.25f, 1f), bar.croppedBar.ClipTopRight);
            Assert.AreEqual(1f, scaled.localScale.x, "the transform is left alone");
        }

        [Test]
        public void OutsidePlayModeOnlyTheValueChanges()
        {
            Transform scaled;
            sp2dUIFillBar bar = MakeBar<EditorFillBar>(out scaled);
            int filled = 0;
            bar.OnFilled += () => ++filled;
            bar.Value = 0.5f;
            bar.Value = 1f;
            Assert.AreEqual(1f, bar.Value);
            Assert.AreEqual(1f, scaled.localScale.x);
            bar.Value = 0.5f;
            Assert.AreEqual(1f, scaled.localScale.x, "nothing drawn");
            Assert.AreEqual(0, filled);
            Assert.IsFalse(bar.isComplete);
        }

        [Test]
        public void StartDrawsTheStoredValue()
        {
            GameObject held = Make("Bar");
            held.SetActive(false);
            var bar = held.AddComponent<sp2dUIFillBar>();
            bar.scaledBar = Make("Fill", held.transform).transform;
            bar.percent = 0.3f;
            held.SetActive(true);
            Frames.Run(1);
            Assert.AreEqual(0.3f, bar.scaledBar.localScale.x, 1e-6f);
        }
    }
}
