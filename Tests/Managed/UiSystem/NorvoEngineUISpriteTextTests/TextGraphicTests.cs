using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // Text graphics of 200 x 100 on an overlay canvas, drawn in the built-in dynamic font.
    [TestFixture]
    public class TextGraphicTests : GraphicFixture
    {
        Canvas m_Canvas;
        TextGraphic m_Text;
        CountingEffect m_Effect;
        int m_LayoutMarks;

        static Font DynamicFont()
        {
            var font = Resources.GetBuiltinResource<Font>("Arial.ttf");
            if (font == null)
                Assert.Ignore("no built-in font in this data folder");
            return font;
        }

        [SetUp]
        public void MakeText()
        {
            Graphics.Start();
            m_Canvas = MakeCanvas();
            m_Text = MakeGraphic<TextGraphic>("Text", m_Canvas.transform, 200, 100);
            m_Effect = m_Text.gameObject.AddComponent<CountingEffect>();
            m_Text.AddLayoutDirtyListener(() => ++m_LayoutMarks);
            Canvas.ForceUpdateCanvases();
            m_Effect.uploads = 0;
            m_LayoutMarks = 0;
        }

        [Test]
        public void WithoutAFontNothingIsUploadedAndTheWhiteTextureDrawn()
        {
            m_Text.text = "abc";
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(0, m_Effect.uploads, "the geometry is not updated");
            Assert.AreEqual(Texture2D.whiteTexture, m_Text.drawTexture);
        }

        [Test]
        public void ANullTextIsEmptyAndMarksOnlyTheVertices()
        {
            m_Text.text = "abc";
            Canvas.ForceUpdateCanvases();
            m_LayoutMarks = 0;
            m_Text.text = null;
            Assert.AreEqual("", m_Text.text);
            Assert.IsTrue(m_Text.verticesDirty);
            Assert.AreEqual(0, m_LayoutMarks, "no layout mark");
            Canvas.ForceUpdateCanvases();
            m_Text.text = "";
            Assert.IsFalse(m_Text.verticesDirty, "emptying an empty text does nothing");
        }

        // Scale factor 2: a dynamic font is generated at twice the size and its quads halved back.
        [Test]
        public void ADynamicFontIsGeneratedAtCanvasScaleAndItsQuadsScaledBack()
        {
            m_Text.font = DynamicFont();
            m_Canvas.scaleFactor = 2;
            m_Text.pointSize = 14;
            m_Text.text = "Hi";
            Assert.AreEqual(28, m_Text.MakeGenerationSettings(Vector2.zero).fontSize);
            m_Text.pointSize = 600;
            Assert.AreEqual(1000, m_Text.MakeGenerationSettings(Vector2.zero).fontSize, "1000 at most");
            m_Text.pointSize = 14;
            Canvas.ForceUpdateCanvases();
            IList<UIVertex> generated = m_Text.generator.verts;
            Assert.Greater(generated.Count, 0);
            Assert.AreEqual(generated.Count, m_Effect.last.Count);
            for (int i = 0; i < generated.Count; ++i)
                Assert.AreEqual(generated[i].position.x * 0.5f, m_Effect.last[i].position.x, kTolerance, "x of vertex " + i);
            Assert.AreEqual(DynamicFont().material.mainTexture, m_Text.drawTexture);
        }

        // A 201 x 101 rect off the pixel grid by 0.3: a middle-centre text snaps by its top-left corner
        // (-100.2, 50.8), not by its centre.
        [Test]
        public void AMiddleCentreTextSnapsByItsTopLeftCorner()
        {
            m_Canvas.pixelPerfect = true;
            m_Text.font = DynamicFont();
            m_Text.anchor = TextAnchor.MiddleCenter;
            m_Text.text = "Hi";
            m_Text.rectTransform.sizeDelta = new Vector2(201, 101);
            m_Text.rectTransform.anchoredPosition = new Vector2(0.3f, 0.3f);
            Canvas.ForceUpdateCanvases();
            Rect rect = m_Text.rectTransform.rect;
            Vector2 corner = new Vector2(rect.xMin, rect.yMax);
            Vector2 expected = m_Text.SnapPointToPixels(corner) - corner;
            Vector2 byCentre = m_Text.SnapPointToPixels(rect.center) - rect.center;
            Assert.Greater(Mathf.Abs(expected.x - byCentre.x), 1e-3f, "the fixture tells the two references apart");
            Vector3 moved = m_Effect.last[0].position - m_Text.generator.verts[0].position / m_Text.textPixelScale;
            Assert.AreEqual(expected.x, moved.x, 1e-3f);
            Assert.AreEqual(expected.y, moved.y, 1e-3f);
        }

        [Test]
        public void ExtentsArePaddedAndThePivotIsTheRects()
        {
            m_Text.font = DynamicFont();
            m_Text.rectTransform.pivot = new Vector2(0.25f, 1f);
            TextGenerationSettings settings = m_Text.MakeGenerationSettings(Vector2.zero);
            Assert.AreEqual(0.0001f, settings.extents.x, 1e-7f);
            Assert.AreEqual(new Vector2(0.25f, 1f), settings.pivot);
            Assert.IsFalse(settings.generateBeyondExtents);
        }

        [TestCase(TextAnchor.UpperLeft, 0f, 1f)]
        [TestCase(TextAnchor.UpperCenter, 0.5f, 1f)]
        [TestCase(TextAnchor.MiddleRight, 1f, 0.5f)]
        [TestCase(TextAnchor.LowerRight, 1f, 0f)]
        [TestCase((TextAnchor)42, 0f, 0f)]
        public void AnchorsGiveTheirPivots(TextAnchor anchor, float x, float y)
        {
            Assert.AreEqual(new Vector2(x, y), TextGraphic.AnchorPivot(anchor));
        }

        [Test]
        public void AFontRebuildMarksItsTextsAndNoOtherFontsTexts()
        {
            m_Text.font = DynamicFont();
            var other = new Font("Other");
            TextGraphic stranger = MakeGraphic<TextGraphic>("Stranger", m_Canvas.transform, 100, 20);
            stranger.font = other;
            Canvas.ForceUpdateCanvases();
            FontTextureTracker.RebuildTextsForFont(DynamicFont());
            Assert.IsTrue(m_Text.verticesDirty, "the font's text is told");
            Assert.IsFalse(stranger.verticesDirty, "another font's text is not");
            Object.DestroyImmediate(stranger.gameObject);
            Object.DestroyImmediate(other);
        }

        // Listed once: one untrack takes it off the font's list, and the next rebuild passes it by.
        [Test]
        public void ATextTrackedTwiceIsListedOnce()
        {
            m_Text.font = DynamicFont();
            FontTextureTracker.TrackText(m_Text);
            FontTextureTracker.UntrackText(m_Text);
            Canvas.ForceUpdateCanvases();
            FontTextureTracker.RebuildTextsForFont(DynamicFont());
            Assert.IsFalse(m_Text.verticesDirty);
            FontTextureTracker.TrackText(m_Text);
        }

        // Told while the registry rebuilds graphics, a text regenerates at once instead of waiting a frame.
        [Test]
        public void ARebuildDuringTheGraphicStagesRegeneratesAtOnce()
        {
            m_Text.font = DynamicFont();
            m_Text.text = "abc";
            Canvas.ForceUpdateCanvases();
            m_Effect.uploads = 0;
            CanvasRebuildRegistry.RegisterForGraphicRebuild(new FontRebuilder(m_Text.transform, DynamicFont()));
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(1, m_Effect.uploads, "regenerated within the rebuild");
            Assert.IsFalse(m_Text.verticesDirty, "not left for the next frame");
        }

        sealed class FontRebuilder : ICanvasElement
        {
            readonly Transform m_Transform;
            readonly Font m_Font;

            public FontRebuilder(Transform transform, Font font)
            {
                m_Transform = transform;
                m_Font = font;
            }

            public void Rebuild(CanvasRebuildStage executing)
            {
                if (executing == CanvasRebuildStage.BeforeRender)
                    FontTextureTracker.RebuildTextsForFont(m_Font);
            }

            public Transform transform { get { return m_Transform; } }

            public bool IsDestroyed() { return false; }
        }
    }

    [TestFixture]
    public class TextFontSettingsTests
    {
        [Test]
        public void DefaultsAreFourteenPointsFittingTenToForty()
        {
            TextFontSettings settings = TextFontSettings.defaults;
            Assert.AreEqual(14, settings.pointSize);
            Assert.AreEqual(10, settings.autoFitMinSize);
            Assert.AreEqual(40, settings.autoFitMaxSize);
            Assert.IsTrue(settings.markup);
            Assert.AreEqual(1f, settings.lineSpacing);
        }

        [Test]
        public void LoadedSizesAreKeptWithinThreeHundred()
        {
            TextFontSettings settings = TextFontSettings.defaults;
            settings.pointSize = 500;
            settings.autoFitMinSize = -5;
            settings.autoFitMaxSize = 999;
            settings.OnAfterDeserialize();
            Assert.AreEqual(300, settings.pointSize);
            Assert.AreEqual(0, settings.autoFitMinSize);
            Assert.AreEqual(300, settings.autoFitMaxSize);
        }
    }
}
