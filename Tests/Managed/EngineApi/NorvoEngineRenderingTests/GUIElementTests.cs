using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class GUIElementTests : SceneFixture
    {
        [Test]
        public void AGUITextureKeepsItsColourInsetAndTexture()
        {
            var element = Make("Image").AddComponent<GUITexture>();
            Assert.AreEqual(new Color(0.5f, 0.5f, 0.5f, 0.5f), element.color);
            var texture = new Texture2D(8, 4);
            element.texture = texture;
            element.color = Color.red;
            element.pixelInset = new Rect(-4, -2, 8, 4);
            Assert.AreEqual(texture, element.texture);
            Assert.AreEqual(Color.red, element.color);
            Assert.AreEqual(new Rect(-4, -2, 8, 4), element.pixelInset);
            Assert.IsNotNull(element.border);
            Assert.Throws<System.NullReferenceException>(() => element.border = null);
        }

        [TestCase(1.5f, 1.0f)]
        [TestCase(-1.0f, 0.0f)]
        [TestCase(float.NaN, 0.0f)]
        [TestCase(0.5f, 128 / 255.0f)]
        public void GUITextColoursAreStoredAsBytes(float channel, float stored)
        {
            var element = Make("Label").AddComponent<GUIText>();
            element.color = new Color(channel, channel, channel, channel);
            Assert.AreEqual(stored, element.color.g, 1e-6f);
        }

        [Test]
        public void GUITextSettingsReadBack()
        {
            var element = Make("Label").AddComponent<GUIText>();
            element.text = "Score";
            element.alignment = TextAlignment.Right;
            element.anchor = TextAnchor.LowerCenter;
            element.lineSpacing = 1.5f;
            element.tabSize = 8;
            element.fontSize = 20;
            element.fontStyle = FontStyle.Italic;
            element.richText = false;
            element.pixelOffset = new Vector2(3, -2);
            Assert.AreEqual("Score", element.text);
            Assert.AreEqual(TextAlignment.Right, element.alignment);
            Assert.AreEqual(TextAnchor.LowerCenter, element.anchor);
            Assert.AreEqual(1.5f, element.lineSpacing);
            Assert.AreEqual(8.0f, element.tabSize);
            Assert.AreEqual(20, element.fontSize);
            Assert.AreEqual(FontStyle.Italic, element.fontStyle);
            Assert.IsFalse(element.richText);
            Assert.AreEqual(new Vector2(3, -2), element.pixelOffset);
        }

        // Without a material of its own the text gets a copy of the default font's, kept from then on.
        [Test]
        public void TheMaterialIsTheElementsOwnCopy()
        {
            var element = Make("Label").AddComponent<GUIText>();
            Material first = element.material;
            Assert.IsNotNull(first);
            StringAssert.EndsWith(" (Instance)", first.name);
            Assert.AreSame(first, element.material);
            Assert.IsNotNull(element.font);
        }

        [Test]
        public void GoneElementsRaiseNullReference()
        {
            var image = Make("Image").AddComponent<GUITexture>();
            var label = Make("Label").AddComponent<GUIText>();
            NorvoEngine.Object.DestroyImmediate(image);
            NorvoEngine.Object.DestroyImmediate(label);
            Assert.Throws<System.NullReferenceException>(() => image.HitTest(Vector3.zero));
            Assert.Throws<System.NullReferenceException>(() => { var t = label.text; });
        }
    }
}
