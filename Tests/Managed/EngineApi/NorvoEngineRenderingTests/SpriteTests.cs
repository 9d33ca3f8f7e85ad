using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.Sprites;

namespace NorvoTests
{
    [TestFixture]
    public class SpriteTests : SceneFixture
    {
        [Test]
        public void CreateFillsTheDefaultsAndTheFullRectangleGivesWholeUVs()
        {
            var texture = new Texture2D(256, 128);
            Sprite sprite = Sprite.Create(texture, new Rect(0, 0, 256, 128), new Vector2(0.5f, 0.5f));
            Assert.IsNotNull(sprite);
            Assert.AreEqual(100.0f, sprite.pixelsPerUnit);
            Assert.AreEqual(Vector4.zero, sprite.border);
            Assert.AreEqual(texture, sprite.texture);
            Assert.AreEqual(new Rect(0, 0, 256, 128), sprite.rect);
            Assert.AreEqual(new Vector3(2.56f, 1.28f, 0).x, sprite.bounds.size.x, 1e-5f);
            Assert.AreEqual(new Vector4(0, 0, 1, 1), DataUtility.GetOuterUV(sprite));
            Assert.IsFalse(sprite.packed);
            Assert.AreEqual("Sprite is not packed.", Assert.Throws<NorvoException>(() => { var m = sprite.packingMode; }).Message);
        }

        [Test]
        public void TheBorderGivesInnerUVsAndTheMinimumSize()
        {
            var texture = new Texture2D(256, 128);
            Sprite sprite = Sprite.Create(texture, new Rect(0, 0, 256, 128), new Vector2(0.5f, 0.5f), 100, 0,
                                          SpriteMeshType.FullRect, new Vector4(10, 20, 30, 40));
            Vector4 inner = DataUtility.GetInnerUV(sprite);
            Assert.AreEqual(10f / 256, inner.x, 1e-6f);
            Assert.AreEqual(20f / 128, inner.y, 1e-6f);
            Assert.AreEqual(226f / 256, inner.z, 1e-6f);
            Assert.AreEqual(88f / 128, inner.w, 1e-6f);
            Assert.AreEqual(new Vector2(40, 60), DataUtility.GetMinSize(sprite));
            Assert.AreEqual(Vector4.zero, DataUtility.GetPadding(sprite));
            Assert.AreEqual(new Rect(0, 0, 256, 128), sprite.textureRect);
            Assert.AreEqual(Vector2.zero, sprite.textureRectOffset);
        }

        [Test]
        public void ARectangleReachingPastTheTextureRaisesTheArgumentMessage()
        {
            var texture = new Texture2D(64, 32);
            Assert.IsNotNull(Sprite.Create(texture, new Rect(0, 0, 64, 32), Vector2.zero));
            var thrown = Assert.Throws<System.ArgumentException>(
                () => Sprite.Create(texture, new Rect(0, 0, 65, 32), Vector2.zero));
            StringAssert.Contains("Could not create sprite (0.000000, 0.000000, 65.000000, 32.000000) from a 64x32 texture.",
                                  thrown.Message);
            Assert.IsNull(Sprite.Create(null, new Rect(0, 0, 1, 1), Vector2.zero));
        }

        [Test]
        public void TheRendererKeepsItsSpriteAndTint()
        {
            var renderer = Make("Sprite").AddComponent<SpriteRenderer>();
            Assert.IsNotNull(renderer);
            Assert.IsNull(renderer.sprite);
            Sprite sprite = Sprite.Create(new Texture2D(8, 8), new Rect(0, 0, 8, 8), Vector2.zero);
            renderer.sprite = sprite;
            Assert.AreEqual(sprite, renderer.sprite);
            renderer.color = new Color(0.5f, 0.25f, 1, 1);
            Assert.AreEqual(new Color(0.5f, 0.25f, 1, 1), renderer.color);
            renderer.sprite = null;
            Assert.IsNull(renderer.sprite);
        }
    }
}
