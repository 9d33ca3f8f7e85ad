using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class PushButtonTests : WidgetFixture
    {
        ProbedButton m_Button;
        int m_Clicks;

        [SetUp]
        public void MakeButton()
        {
            m_Button = MakeWidget<ProbedButton>("Button", 0, 0);
            m_Clicks = 0;
            m_Button.onClick.AddListener(() => ++m_Clicks);
        }

        [Test]
        public void ALeftClickInvokesTheEventAndARightClickNothing()
        {
            m_Button.OnPointerClicked(Pointer(PointerButton.Right));
            Assert.AreEqual(0, m_Clicks);
            m_Button.OnPointerClicked(Pointer(PointerButton.Left));
            Assert.AreEqual(1, m_Clicks);
        }

        [Test]
        public void AButtonThatCannotInteractIgnoresClicksAndSubmits()
        {
            m_Button.interactionEnabled = false;
            m_Button.OnPointerClicked(Pointer(PointerButton.Left));
            m_Button.OnSubmitted(new BaseEventData(null));
            Assert.AreEqual(0, m_Clicks);
            Assert.IsFalse(m_Button.shown.Contains(VisualState.Pushed));
        }

        [Test]
        public void ASubmitShowsPushedForAboutTheFadeTimeThenTheComputedState()
        {
            Frames.Run(1, kFrame);
            m_Button.shown.Clear();
            m_Button.OnSubmitted(new BaseEventData(null));
            Assert.AreEqual(1, m_Clicks);
            CollectionAssert.AreEqual(new[] { VisualState.Pushed }, m_Button.shown);
            Frames.Run(2, kFrame);
            Assert.AreEqual(1, m_Button.shown.Count, "0.1 s not yet gone");
            Frames.Run(3, kFrame);
            CollectionAssert.AreEqual(new[] { VisualState.Pushed, VisualState.Idle }, m_Button.shown);
        }

        [Test]
        public void AFadeTimeOfZeroRestoresTheStateOnTheCoroutinesFirstFrame()
        {
            ColorBlock colours = m_Button.tintColors;
            colours.fadeTime = 0f;
            m_Button.tintColors = colours;
            Frames.Run(1, kFrame);
            m_Button.shown.Clear();
            m_Button.OnSubmitted(new BaseEventData(null));
            Frames.Run(1, kFrame);
            CollectionAssert.AreEqual(new[] { VisualState.Pushed, VisualState.Idle }, m_Button.shown);
        }

        [Test]
        public void AListenerThatDeactivatesTheButtonDuringASubmitPreventsThePushedLook()
        {
            m_Button.onClick.AddListener(() => m_Button.gameObject.SetActive(false));
            m_Button.shown.Clear();
            m_Button.OnSubmitted(new BaseEventData(null));
            Assert.AreEqual(1, m_Clicks);
            Assert.IsFalse(m_Button.shown.Contains(VisualState.Pushed));
        }

        [Test]
        public void APressAndReleaseOverTheButtonGoesPushedThenHovered()
        {
            PointerEventData data = Pointer(PointerButton.Left);
            m_Button.OnPointerEntered(data);
            m_Button.OnPointerPressed(data);
            data.pressedObject = m_Button.gameObject;
            Frames.Run(5, kFrame);
            Assert.AreEqual(ColorBlock.defaults.pushedColor, m_Button.visualTarget.canvasRenderer.GetColor());
            m_Button.OnPointerReleased(data);
            m_Button.OnPointerClicked(data);
            Frames.Run(5, kFrame);
            Assert.AreEqual(1, m_Clicks);
            Assert.AreEqual(ColorBlock.defaults.hoveredColor, m_Button.visualTarget.canvasRenderer.GetColor());
        }
    }
}
