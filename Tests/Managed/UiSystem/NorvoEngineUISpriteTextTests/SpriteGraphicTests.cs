using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // Sprite graphics on an overlay canvas at 100 reference pixels a unit, sprites at 100 pixels a unit: a
    // sprite pixel is a rect unit. Graphics are centred, so a 100 x 50 rect spans (-50, -25)-(50, 25).
    public class SpriteGraphicFixture : GraphicFixture
    {
        protected SpriteGraphic m_Graphic;
        protected CountingEffect m_Effect;
        readonly List<Object> m_Assets = new List<Object>();

        [SetUp]
        public void MakeSpriteGraphic()
        {
            Graphics.Start();
            m_Graphic = MakeGraphic<SpriteGraphic>("Sprite", MakeCanvas().transform, 100, 50);
            m_Effect = m_Graphic.gameObject.AddComponent<CountingEffect>();
        }

        [TearDown]
        public void DropAssets()
        {
            foreach (Object asset in m_Assets)
                if (asset)
                    Object.DestroyImmediate(asset);
            m_Assets.Clear();
        }

        protected T Keep<T>(T asset) where T : Object
        {
            m_Assets.Add(asset);
            return asset;
        }

        protected Texture2D MakeTexture(int width, int height) { return Keep(new Texture2D(width, height)); }

        // A sprite over the whole texture with the given border (left, bottom, right, top) in pixels.
        protected Sprite MakeSprite(Texture2D texture, Vector4 border)
        {
            return Keep(Sprite.Create(texture, new Rect(0, 0, texture.width, texture.height), new Vector2(0.5f, 0.5f), 100f,
                                      0, SpriteMeshType.FullRect, border));
        }

        protected Sprite MakeSprite(int width, int height, float border = 0f)
        {
            return MakeSprite(MakeTexture(width, height), new Vector4(border, border, border, border));
        }

        protected List<UIVertex> Rebuilt()
        {
            Canvas.ForceUpdateCanvases();
            return m_Effect.last;
        }

        protected static void AssertQuad(List<UIVertex> vertices, int quad, float x0, float y0, float x1, float y1, string what)
        {
            Vector3 min = vertices[quad * 4].position, max = vertices[quad * 4 + 2].position;
            Assert.AreEqual(x0, min.x, kTolerance, what + ": left");
            Assert.AreEqual(y0, min.y, kTolerance, what + ": bottom");
            Assert.AreEqual(x1, max.x, kTolerance, what + ": right");
            Assert.AreEqual(y1, max.y, kTolerance, what + ": top");
        }
    }

    [TestFixture]
    public class SpriteGraphicMeshTests : SpriteGraphicFixture
    {
        // A 30 x 30 sprite with 10-pixel borders, nine-sliced over 100 x 50: grid lines x -50, -40, 40, 50
        // and y -25, -15, 15, 25, quads column by column from the left, each from the bottom up.
        [Test]
        public void NineSliceKeepsTheBordersAndLaysTheQuadsColumnByColumn()
        {
            m_Graphic.sprite = MakeSprite(30, 30, 10);
            m_Graphic.drawMode = SpriteDrawMode.NineSlice;
            List<UIVertex> vertices = Rebuilt();
            Assert.AreEqual(36, vertices.Count);
            AssertQuad(vertices, 0, -50, -25, -40, -15, "bottom-left corner");
            AssertQuad(vertices, 1, -50, -15, -40, 15, "left edge");
            AssertQuad(vertices, 4, -40, -15, 40, 15, "centre");
            AssertQuad(vertices, 8, 40, 15, 50, 25, "top-right corner");
            Assert.AreEqual(new Vector2(1f / 3f, 1f / 3f), vertices[4 * 4].uv0, "the centre starts at the inner UVs");

            m_Graphic.drawCentre = false;
            Assert.AreEqual(32, Rebuilt().Count, "eight quads without the centre");
        }

        [Test]
        public void NineSliceBordersMeetInARectNarrowerThanThem()
        {
            m_Graphic.sprite = MakeSprite(30, 30, 10);
            m_Graphic.drawMode = SpriteDrawMode.NineSlice;
            m_Graphic.rectTransform.sizeDelta = new Vector2(15, 50);
            List<UIVertex> vertices = Rebuilt();
            AssertQuad(vertices, 0, -7.5f, -25, 0, -15, "the left border shrinks to half the width");
            AssertQuad(vertices, 6, 0, -25, 7.5f, -15, "the right border starts where it ends");
        }

        [Test]
        public void NineSliceWithoutABorderDrawsOnePlainQuad()
        {
            m_Graphic.sprite = MakeSprite(30, 30);
            m_Graphic.drawMode = SpriteDrawMode.NineSlice;
            List<UIVertex> vertices = Rebuilt();
            Assert.AreEqual(4, vertices.Count);
            AssertQuad(vertices, 0, -50, -25, 50, 25, "the whole rect, aspect not kept");
        }

        // Two and a half 20-pixel tiles in 50: the third is cut to 10 with half the UV width.
        [Test]
        public void RepeatTilesAtNativeSizeAndCutsTheLastTile()
        {
            m_Graphic.sprite = MakeSprite(20, 20);
            m_Graphic.drawMode = SpriteDrawMode.Repeat;
            m_Graphic.rectTransform.sizeDelta = new Vector2(50, 20);
            List<UIVertex> vertices = Rebuilt();
            Assert.AreEqual(12, vertices.Count);
            AssertQuad(vertices, 0, -25, -10, -5, 10, "first tile");
            AssertQuad(vertices, 1, -5, -10, 15, 10, "second tile");
            AssertQuad(vertices, 2, 15, -10, 25, 10, "third tile, cut");
            Assert.AreEqual(0.5f, vertices[2 * 4 + 2].uv0.x, kTolerance, "the cut tile shows half the sprite");
            Assert.AreEqual(1f, vertices[1 * 4 + 2].uv0.x, kTolerance);
        }

        // A 1-pixel tile over 500 x 10 would be 5,000 tiles a row: each axis holds 100, and the rows follow.
        [Test]
        public void RepeatHoldsAHundredTilesAnAxis()
        {
            m_Graphic.sprite = MakeSprite(1, 1);
            m_Graphic.drawMode = SpriteDrawMode.Repeat;
            m_Graphic.rectTransform.sizeDelta = new Vector2(500, 10);
            List<UIVertex> vertices = Rebuilt();
            int firstRow = 0;
            for (int quad = 0; quad < vertices.Count / 4; ++quad)
                if (Mathf.Abs(vertices[quad * 4].position.y - (-5f)) < kTolerance)
                    ++firstRow;
            Assert.AreEqual(100, firstRow);
            AssertQuad(vertices, 0, -250, -5, -245, -4.9f, "a tile is a hundredth of each span");
        }

        [Test]
        public void RepeatWithoutCentreOrBorderDrawsNothing()
        {
            m_Graphic.sprite = MakeSprite(20, 20);
            m_Graphic.drawMode = SpriteDrawMode.Repeat;
            m_Graphic.drawCentre = false;
            Assert.AreEqual(0, Rebuilt().Count);
        }

        [Test]
        public void WithoutASpriteTheGraphicsQuadIsDrawnWithTheWhiteTexture()
        {
            foreach (SpriteDrawMode mode in new[] { SpriteDrawMode.Plain, SpriteDrawMode.NineSlice, SpriteDrawMode.Repeat, SpriteDrawMode.Reveal })
            {
                m_Graphic.drawMode = mode;
                List<UIVertex> vertices = Rebuilt();
                Assert.AreEqual(4, vertices.Count, mode.ToString());
                AssertQuad(vertices, 0, -50, -25, 50, 25, mode.ToString());
            }
            Assert.AreEqual(Texture2D.whiteTexture, m_Graphic.drawTexture);
            Assert.AreEqual(0f, m_Graphic.preferredWidthHint);
            Assert.AreEqual(0f, m_Graphic.preferredHeightHint);
        }

        [Test]
        public void PreferredSizesAreTheSpritesOrItsBordersWhenSliced()
        {
            m_Graphic.sprite = MakeSprite(30, 20, 4);
            Assert.AreEqual(30f, m_Graphic.preferredWidthHint, kTolerance);
            Assert.AreEqual(20f, m_Graphic.preferredHeightHint, kTolerance);
            m_Graphic.drawMode = SpriteDrawMode.NineSlice;
            Assert.AreEqual(8f, m_Graphic.preferredWidthHint, kTolerance, "the two borders");
        }

        // A 40 x 20 sprite kept to its aspect in a 100 x 100 rect: the full width, half the height, moved
        // by the pivot (0 keeps the bottom edge).
        [Test]
        public void KeepAspectFitsTheWidthAndPlacesTheQuadByThePivot()
        {
            m_Graphic.sprite = MakeSprite(40, 20);
            m_Graphic.keepAspect = true;
            m_Graphic.rectTransform.sizeDelta = new Vector2(100, 100);
            AssertQuad(Rebuilt(), 0, -50, -25, 50, 25, "pivot 0.5 centres it");
            m_Graphic.rectTransform.pivot = new Vector2(0.5f, 0f);
            AssertQuad(Rebuilt(), 0, -50, 0, 50, 50, "pivot 0 keeps the bottom edge");
        }

        [Test]
        public void AZeroSizeSpriteDrawsNothing()
        {
            Texture2D texture = MakeTexture(8, 8);
            Sprite empty = Keep(Sprite.Create(texture, new Rect(0, 0, 0, 0), new Vector2(0.5f, 0.5f)));
            Assert.IsNotNull(empty, "a sprite of no pixels is made");
            m_Graphic.sprite = empty;
            foreach (SpriteDrawMode mode in new[] { SpriteDrawMode.Plain, SpriteDrawMode.Reveal })
            {
                m_Graphic.drawMode = mode;
                List<UIVertex> vertices = Rebuilt();
                Assert.AreEqual(0, vertices.Count, mode.ToString());
            }
        }
    }

    [TestFixture]
    public class SpriteGraphicSetterTests : SpriteGraphicFixture
    {
        [Test]
        public void ANewShapeResetsTheOriginAndTheSameShapeKeepsIt()
        {
            m_Graphic.revealShape = RevealShape.QuarterSweep;
            m_Graphic.revealOrigin = 2;
            m_Graphic.revealShape = RevealShape.QuarterSweep;
            Assert.AreEqual(2, m_Graphic.revealOrigin);
            m_Graphic.revealShape = RevealShape.HalfSweep;
            Assert.AreEqual(0, m_Graphic.revealOrigin);
        }

        [Test]
        public void TheAmountIsClampedAndTheThresholdRebuildsNothing()
        {
            m_Graphic.revealAmount = 1.5f;
            Assert.AreEqual(1f, m_Graphic.revealAmount);
            m_Graphic.revealAmount = -2f;
            Assert.AreEqual(0f, m_Graphic.revealAmount);
            Canvas.ForceUpdateCanvases();
            m_Graphic.hitAlphaThreshold = 0.5f;
            Assert.IsFalse(m_Graphic.verticesDirty);
            Assert.IsFalse(m_Graphic.materialDirty);
        }

        // Loading repairs an origin its shape has no meaning for and clamps the amount.
        [TestCase(RevealShape.VerticalBar, 3, 0)]
        [TestCase(RevealShape.HorizontalBar, 1, 1)]
        [TestCase(RevealShape.FullSweep, 3, 3)]
        [TestCase(RevealShape.QuarterSweep, 4, 0)]
        [TestCase(RevealShape.HalfSweep, -1, 0)]
        public void LoadingRepairsTheOrigin(RevealShape shape, int loaded, int repaired)
        {
            m_Graphic.revealShape = shape;
            m_Graphic.revealOrigin = loaded;
            ((ISerializationCallbackReceiver)m_Graphic).OnAfterDeserialize();
            Assert.AreEqual(repaired, m_Graphic.revealOrigin);
        }
    }
}
