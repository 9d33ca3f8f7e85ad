using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class TerrainPrototypeTests
    {
        [Test]
        public void NewPrototypesHaveTheirDefaults()
        {
            var detail = new DetailPrototype();
            Assert.AreEqual(0.2627451f, detail.healthyColor.r, 1e-6f);
            Assert.AreEqual(0.9764706f, detail.healthyColor.g, 1e-6f);
            Assert.AreEqual(0.16470589f, detail.healthyColor.b, 1e-6f);
            Assert.AreEqual(1f, detail.healthyColor.a);
            Assert.AreEqual(205 / 255f, detail.dryColor.r, 1e-6f);
            Assert.AreEqual(DetailRenderMode.Grass, detail.renderMode);
            Assert.AreEqual(2f, detail.maxHeight);
            Assert.AreEqual(0.1f, detail.noiseSpread);
            Assert.IsFalse(detail.usePrototypeMesh);
            Assert.AreEqual(new Vector2(15, 15), new SplatPrototype().tileSize);
            Assert.AreEqual(Vector2.zero, new SplatPrototype().tileOffset);
            var tree = new TreePrototype();
            Assert.IsNull(tree.prefab);
            Assert.AreEqual(0f, tree.bendFactor);
        }

        [Test]
        public void TreeInstanceColoursAreKeptAsBytes()
        {
            var instance = new TreeInstance();
            instance.color = new Color(1.5f, 0.5f, -1f, 1f);
            Color read = instance.color;
            Assert.AreEqual(1f, read.r);
            Assert.AreEqual(127 / 255f, read.g, 1e-6f);
            Assert.AreEqual(0f, read.b);
            Assert.AreEqual(1f, read.a);
            instance.index = 3;
            instance.temporaryDistance = 2.5f;
            Assert.AreEqual(3, instance.index);
            Assert.AreEqual(2.5f, instance.temporaryDistance);
        }
    }
}
