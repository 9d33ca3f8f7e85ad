using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class RendererTests : SceneFixture
    {
        Renderer MakeRenderer()
        {
            return (Renderer)Make("drawn").AddComponent(typeof(SpriteRenderer));
        }

        [TestCase(40000, -25536)]
        [TestCase(-5, -5)]
        [TestCase(32767, 32767)]
        public void TheSortingOrderKeepsSixteenBits(int set, int readBack)
        {
            Renderer renderer = MakeRenderer();
            renderer.sortingOrder = set;
            Assert.AreEqual(readBack, renderer.sortingOrder);
        }

        [Test]
        public void MaterialListsTakeWholeArraysAndRefuseNull()
        {
            Renderer renderer = MakeRenderer();
            var material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            renderer.sharedMaterials = new[] { material, null, material };
            Assert.AreEqual(3, renderer.sharedMaterials.Length);
            Assert.AreEqual(material, renderer.sharedMaterials[2]);
            Assert.IsNull(renderer.sharedMaterials[1]);
            renderer.sharedMaterial = null;
            Assert.AreEqual(3, renderer.sharedMaterials.Length, "the first slot alone changes");
            renderer.sharedMaterials = new Material[0];
            Assert.IsNull(renderer.sharedMaterial);
            var thrown = Assert.Throws<System.NullReferenceException>(() => renderer.sharedMaterials = null);
            Assert.AreEqual("material array is null", thrown.Message);
        }

        [Test]
        public void SettingsReadBackAndPropertyBlocksNeedADestination()
        {
            Renderer renderer = MakeRenderer();
            renderer.enabled = false;
            renderer.castShadows = false;
            renderer.lightmapTilingOffset = new Vector4(2, 3, 0.5f, 0.25f);
            Assert.IsFalse(renderer.enabled);
            Assert.IsFalse(renderer.castShadows);
            Assert.AreEqual(new Vector4(2, 3, 0.5f, 0.25f), renderer.lightmapTilingOffset);
            Assert.IsFalse(renderer.isPartOfStaticBatch);
            Assert.AreEqual(new Bounds(Vector3.zero, Vector3.zero), renderer.bounds, "a disabled renderer has none");
            renderer.SetPropertyBlock(null);
            var thrown = Assert.Throws<System.NullReferenceException>(() => renderer.GetPropertyBlock(null));
            Assert.AreEqual("dest property block is null", thrown.Message);
        }
    }
}
