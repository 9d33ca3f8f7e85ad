using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class RenderingComponentTests : SceneFixture
    {
        T Add<T>() where T : Component
        {
            return (T)Make(typeof(T).Name).AddComponent(typeof(T));
        }

        static Material NewMaterial()
        {
            return new Material(Shader.FindBuiltin("Sprites-Default.shader"));
        }

        [Test]
        public void TextMeshColoursAreHeldToBytes()
        {
            TextMesh text = Add<TextMesh>();
            text.color = new Color(2, -1, 0.5f, 1);
            Color read = text.color;
            Assert.AreEqual(1, read.r);
            Assert.AreEqual(0, read.g);
            Assert.AreEqual(128 / 255f, read.b, 1e-6f);
            Assert.AreEqual(1, read.a);
        }

        [Test]
        public void TextMeshSettingsReadBack()
        {
            TextMesh text = Add<TextMesh>();
            text.text = "Grüße\tzwei";
            text.anchor = TextAnchor.LowerRight;
            text.alignment = TextAlignment.Center;
            text.fontStyle = FontStyle.BoldAndItalic;
            text.characterSize = 0.25f;
            text.richText = false;
            Assert.AreEqual("Grüße\tzwei", text.text);
            Assert.AreEqual(TextAnchor.LowerRight, text.anchor);
            Assert.AreEqual(TextAlignment.Center, text.alignment);
            Assert.AreEqual(FontStyle.BoldAndItalic, text.fontStyle);
            Assert.AreEqual(0.25f, text.characterSize);
            Assert.IsFalse(text.richText);
            text.anchor = (TextAnchor)0x10003;
            Assert.AreEqual(TextAnchor.MiddleLeft, text.anchor, "the anchor keeps 16 bits");
        }

        [Test]
        public void ProjectorFieldsAndMaterialReadBack()
        {
            Projector projector = Add<Projector>();
            Material material = NewMaterial();
            projector.nearClipPlane = 0.5f;
            projector.farClipPlane = 40;
            projector.fieldOfView = 30;
            projector.orthographic = true;
            projector.orthographicSize = 3;
            projector.ignoreLayers = -1;
            projector.material = material;
            Assert.AreEqual(0.5f, projector.nearClipPlane);
            Assert.AreEqual(40, projector.farClipPlane);
            Assert.AreEqual(30, projector.fieldOfView);
            Assert.IsTrue(projector.orthographic);
            Assert.AreEqual(3, projector.orthographicSize);
            Assert.AreEqual(-1, projector.ignoreLayers);
            Assert.AreEqual(material, projector.material);
            projector.material = null;
            Assert.IsNull(projector.material);
        }

        [Test]
        public void TheProjectorsSecondNamesReachTheSameSettings()
        {
            Projector projector = Add<Projector>();
            projector.orthographicAlias = true;
            projector.orthographicSizeAlias = 7;
            Assert.IsTrue(projector.orthographic);
            Assert.AreEqual(7, projector.orthographicSize);
            projector.orthographic = false;
            projector.orthographicSize = 2;
            Assert.IsFalse(projector.orthographicAlias);
            Assert.AreEqual(2, projector.orthographicSizeAlias);
        }

        [Test]
        public void SkyboxMaterialReadsBack()
        {
            Skybox skybox = Add<Skybox>();
            Material material = NewMaterial();
            skybox.material = material;
            Assert.AreEqual(material, skybox.material);
            skybox.material = null;
            Assert.IsNull(skybox.material);
        }

        [Test]
        public void LensFlareSettingsReadBack()
        {
            LensFlare flare = Add<LensFlare>();
            flare.brightness = 2.5f;
            flare.fadeSpeed = 0;
            flare.color = new Color(0.25f, 0.5f, 1, 0.75f);
            Assert.AreEqual(2.5f, flare.brightness);
            Assert.AreEqual(0, flare.fadeSpeed);
            Assert.AreEqual(new Color(0.25f, 0.5f, 1, 0.75f), flare.color);
            Assert.IsNull(flare.flare);
            flare.flare = null;
            Assert.IsNull(flare.flare);
        }

        [Test]
        public void AGoneComponentRaises()
        {
            Projector projector = Add<Projector>();
            Object.DestroyImmediate(projector);
            Assert.Throws<System.NullReferenceException>(() => projector.fieldOfView = 10);
        }
    }
}
