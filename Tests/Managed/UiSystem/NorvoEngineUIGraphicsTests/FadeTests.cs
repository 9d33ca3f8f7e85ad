using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class ColorFadeValueTests
    {
        [TestCase(ColorFadeChannels.All, 0.5f, 0.5f, 0.5f, 0.6f)]
        [TestCase(ColorFadeChannels.ColorOnly, 0.5f, 0.5f, 0.5f, 0.2f)]
        [TestCase(ColorFadeChannels.AlphaOnly, 0f, 0f, 0f, 0.6f)]
        public void HalfWayFromBlackToWhiteMovesTheChosenChannels(ColorFadeChannels channels, float r, float g, float b, float a)
        {
            var reported = new List<Color>();
            ColorFadeValue fade = new ColorFadeValue();
            fade.startColor = new Color(0, 0, 0, 0.2f);
            fade.targetColor = Color.white;
            fade.channels = channels;
            fade.AddListener(reported.Add);
            fade.SetProgress(0.5f);
            Assert.AreEqual(1, reported.Count);
            Assert.AreEqual(r, reported[0].r, 1e-5f);
            Assert.AreEqual(g, reported[0].g, 1e-5f);
            Assert.AreEqual(b, reported[0].b, 1e-5f);
            Assert.AreEqual(a, reported[0].a, 1e-5f);
        }

        [Test]
        public void WithoutListenersNothingIsReachedAndACopyKeepsItsOwnEvent()
        {
            ColorFadeValue fade = new ColorFadeValue();
            Assert.IsFalse(fade.HasTarget());
            fade.SetProgress(1);
            ColorFadeValue copy = fade;
            copy.AddListener(colour => { });
            Assert.IsTrue(copy.HasTarget());
            Assert.IsFalse(fade.HasTarget(), "the event was made on the copy");
        }
    }

    [TestFixture]
    public class FadeTests : GraphicFixture
    {
        const float kFrame = 1.0f / 30.0f;

        PlainGraphic m_Graphic;
        CanvasRenderer m_Renderer;

        [SetUp]
        public void MakeGraphic()
        {
            m_Graphic = MakeGraphic<PlainGraphic>("Swatch", MakeCanvas().transform, 100, 50);
            m_Renderer = m_Graphic.canvasRenderer;
            m_Renderer.SetColor(Color.white);
            Frames.Run(1, kFrame);
        }

        [Test]
        public void AOneSecondFadeAt30FramesASecondEndsAfterAbout30FramesAtExactlyItsTarget()
        {
            Color target = new Color(0, 0, 0, 1);
            m_Graphic.FadeColor(target, 1.0f, false, true);
            Frames.Run(27, kFrame);
            Assert.Greater(m_Renderer.GetColor().r, 0.0f, "still on its way after 28 steps");
            Frames.Run(4, kFrame);
            Assert.AreEqual(target, m_Renderer.GetColor());
            Assert.AreEqual(0.0f, m_Renderer.GetColor().r, "the last step applies exactly 1");
            Assert.AreEqual(Color.white, m_Graphic.color, "the graphic's own colour is untouched");
        }

        [Test]
        public void FadeAlphaMovesAlphaAloneAndNoChannelFlagDoesNothing()
        {
            m_Graphic.FadeColor(Color.red, 0.1f, false, false, false);
            Frames.Run(5, kFrame);
            Assert.AreEqual(Color.white, m_Renderer.GetColor());

            m_Renderer.SetColor(new Color(1, 1, 1, 0.5f));
            // Compared with black at alpha 0.5, not with the white it is: the fade starts, and puts back
            // its white at half alpha over a colour set behind its back.
            m_Graphic.FadeAlpha(0.5f, 0.1f, false);
            m_Renderer.SetColor(Color.red);
            Frames.Run(1, kFrame);
            Assert.AreEqual(new Color(1, 1, 1, 0.5f), m_Renderer.GetColor());
            m_Graphic.FadeAlpha(0.25f, 0.1f, false);
            Frames.Run(5, kFrame);
            Assert.AreEqual(new Color(1, 1, 1, 0.25f), m_Renderer.GetColor());
        }

        [Test]
        public void AnInactiveHostGetsTheTargetAtOnce()
        {
            m_Graphic.gameObject.SetActive(false);
            m_Graphic.FadeColor(Color.blue, 1.0f, false, true);
            Assert.AreEqual(Color.blue, m_Renderer.GetColor());
        }

        [Test]
        public void ASecondFadeGoesOnFromWhereTheFirstStopped()
        {
            m_Graphic.FadeColor(new Color(0, 0, 0, 1), 1.0f, false, true);
            Frames.Run(15, kFrame);
            Color stopped = m_Renderer.GetColor();
            Assert.Less(stopped.r, 0.9f);
            Assert.Greater(stopped.r, 0.1f);
            m_Graphic.FadeColor(new Color(1, 0, 0, 1), 1.0f, false, true);
            Color first = m_Renderer.GetColor();
            Assert.AreEqual(Mathf.Lerp(stopped.r, 1, 1 / 30f), first.r, 1e-3f, "one step from where it stood");
            Assert.AreEqual(stopped.g * (1 - 1 / 30f), first.g, 1e-3f);
            Frames.Run(40, kFrame);
            Assert.AreEqual(new Color(1, 0, 0, 1), m_Renderer.GetColor(), "the first fade's end never came");
        }
    }
}
