using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // A whole texture shown as a sprite through a collection the component owns.
    [TestFixture]
    public class TextureSpriteTests : ToolkitFixture
    {
        static Texture2D Texture(string textureName, int width, int height)
        {
            var texture = new Texture2D(width, height, TextureFormat.RGBA32, false);
            texture.name = textureName;
            return texture;
        }

        // Made inactive so that the fields are set before its wake-up.
        sp2dTextureSprite MakeTextureSprite(Texture texture, int anchor = 4)
        {
            GameObject holder = Make("Texture Sprite");
            holder.SetActive(false);
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            var textureSprite = holder.AddComponent<sp2dTextureSprite>();
            textureSprite.texture = texture;
            textureSprite.anchor = anchor;
            textureSprite.sizeSettings = sp2dCollectionSizeSettings.FromPixelsPerMeter(10);
            holder.SetActive(true);
            return textureSprite;
        }

        [Test]
        public void WakingUpShowsTheTextureCentredByDefault()
        {
            sp2dTextureSprite textureSprite = MakeTextureSprite(Texture("Crest", 33, 17));
            Assert.IsTrue(textureSprite.HasCollection);
            sp2dBaseSprite sprite = textureSprite.GetSprite();
            Assert.AreSame(textureSprite.generatedCollection, sprite.collection);
            Assert.AreEqual("Texture Crest", textureSprite.generatedCollection.collectionName);
            // The anchor 16 and 8 whole pixels from the top left, at 10 pixels a unit: the odd pixel of each
            // axis falls right and below.
            Bounds bounds = sprite.GetBounds();
            AreNear(new Vector3(0.05f, -0.05f, 0), bounds.center, 1e-4f, "centre");
            AreNear(new Vector3(3.3f, 1.7f, 0), bounds.size, 1e-4f, "size");
            Assert.AreEqual(HideFlags.DontSave, textureSprite.generatedCollection.gameObject.hideFlags);
        }

        [Test]
        public void RebuildReplacesTheCollectionAndDestroysTheOld()
        {
            sp2dTextureSprite textureSprite = MakeTextureSprite(Texture("Crest", 32, 32));
            sp2dSpriteCollectionData old = textureSprite.generatedCollection;
            GameObject oldObject = old.gameObject;
            Material oldMaterial = old.definitions[0].material;
            Texture2D next = Texture("Banner", 64, 16);
            textureSprite.texture = next;
            textureSprite.Rebuild();
            Assert.IsFalse(oldObject, "the old collection's object");
            Assert.IsFalse(oldMaterial, "the old material");
            Assert.AreEqual("Texture Banner", textureSprite.generatedCollection.collectionName);
            Assert.AreSame(next, textureSprite.generatedCollection.sourceTextures[0]);
            Assert.AreSame(textureSprite.generatedCollection, textureSprite.GetSprite().collection);
        }

        [Test]
        public void WithoutATextureThereIsNoCollection()
        {
            sp2dTextureSprite textureSprite = MakeTextureSprite(null);
            Assert.IsFalse(textureSprite.HasCollection);
            textureSprite.texture = Texture("Late", 8, 8);
            textureSprite.Rebuild();
            Assert.IsTrue(textureSprite.HasCollection);
            textureSprite.Clear();
            Assert.IsFalse(textureSprite.HasCollection);
        }

        [Test]
        public void DestroyingTheComponentClearsTheRenderersMaterial()
        {
            sp2dTextureSprite textureSprite = MakeTextureSprite(Texture("Crest", 32, 32));
            Renderer renderer = textureSprite.GetComponent<Renderer>();
            GameObject generated = textureSprite.generatedCollection.gameObject;
            Assert.IsTrue(renderer.sharedMaterial);
            Object.DestroyImmediate(textureSprite);
            Assert.IsFalse(renderer.sharedMaterial);
            Assert.IsFalse(generated);
        }
    }
}
