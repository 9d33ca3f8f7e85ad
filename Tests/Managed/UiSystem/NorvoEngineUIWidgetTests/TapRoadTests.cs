using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

namespace NorvoTests
{
    // A finger on a button as the engine delivers it: the touch module, the canvas's graphic raycaster and
    // the frames in between (a 320 x 480 screen and the host's graphics device, which overlay canvases batch
    // with).
    [TestFixture]
    public class TapRoadTests : WidgetFixture
    {
        int m_SavedWidth, m_SavedHeight;
        ProbedButton m_Button;
        int m_Clicks;

        [SetUp]
        public void ButtonUnderTheFinger()
        {
            Graphics.StartOrIgnore();
            m_SavedWidth = Screen.width;
            m_SavedHeight = Screen.height;
            Window.SetScreenSize(320, 480);
            Window.Resize(320, 480);
            canvas.gameObject.AddComponent<CanvasGraphicRaycaster>();
            PlainGraphic cover = MakeGraphic<PlainGraphic>("Button", canvas.transform, 1000, 1000);
            m_Button = cover.gameObject.AddComponent<ProbedButton>();
            m_Clicks = 0;
            m_Button.onClick.AddListener(() => ++m_Clicks);
            GameObject events = Make("Events");
            events.AddComponent<EventSystem>();
            events.AddComponent<TouchScreenInputModule>();
            Frames.Run(2, kFrame);
            m_Button.shown.Clear();
        }

        [TearDown]
        public void LiftAndRestore()
        {
            DeviceInput.Step();
            Window.SetScreenSize(m_SavedWidth, m_SavedHeight);
        }

        [Test]
        public void ATapPushesTheButtonClicksOnceOnReleaseAndFadesBackToHoveredWhileSelected()
        {
            CanvasRenderer renderer = m_Button.visualTarget.canvasRenderer;
            DeviceInput.Touch(0, (int)TouchPhase.Began, 100f, 100f);
            Frames.Run(1, kFrame);
            DeviceInput.Touch(0, (int)TouchPhase.Stationary, 100f, 100f);
            Frames.Run(5, kFrame);
            Assert.AreEqual(VisualState.Pushed, m_Button.shown[m_Button.shown.Count - 1]);
            Assert.AreEqual(ColorBlock.defaults.pushedColor, renderer.GetColor(), "faded to the pushed tint");
            Assert.AreEqual(0, m_Clicks, "no click while held");
            DeviceInput.Touch(0, (int)TouchPhase.Ended, 100f, 100f);
            Frames.Run(1, kFrame);
            DeviceInput.Step();
            Frames.Run(5, kFrame);
            Assert.AreEqual(1, m_Clicks);
            Assert.AreSame(m_Button.gameObject, EventSystem.activeInstance.selectedObject, "the press selected it");
            Assert.AreEqual(ColorBlock.defaults.hoveredColor, renderer.GetColor(), "the finger left, the selection stays");
        }
    }
}
