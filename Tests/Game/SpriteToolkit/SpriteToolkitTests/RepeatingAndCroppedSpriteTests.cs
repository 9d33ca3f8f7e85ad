using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // A cropped sprite that counts its full builds and collider refits.
    public class CountingCrop : sp2dCroppedSprite
    {
        public int builds, colliderUpdates;
        public override void Build()
        {
            ++builds;
            base.Build();
        }
        public override void UpdateCollider()
        {
            ++colliderUpdates;
            base.UpdateCollider();
        }
    }

    [TestFixture]
    public class RepeatingAndCroppedSpriteTests : ToolkitFixture
    {
        T MakeOn<T>(sp2dSpriteDefinition definition) where T : sp2dBaseSprite
        {
            GameObject holder = Make(typeof(T).Name);
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            var sprite = holder.AddComponent<T>();
            sprite.collection = MakeCollection("Strip", new sp2dSpriteDefinition[] { definition });
            sprite.Build();
            return sprite;
        }

        static Mesh MeshOf(sp2dBaseSprite sprite) { return sprite.GetComponent<MeshFilter>().sharedMesh; }

        // A 32 × 32-texel sprite.
        [TestCase(50, 50, 16, 24)]
        [TestCase(64, 32, 8, 12)]
        [TestCase(65, 32, 12, 18)]
        public void CopiesCoverTheRectangle(float width, float height, int vertices, int indices)
        {
            var strip = MakeOn<sp2dRepeatingSprite>(Quad("tile", 0.16f, 0.16f));
            strip.Dimensions = new Vector2(width, height);
            Assert.AreEqual(vertices, MeshOf(strip).vertexCount);
            Assert.AreEqual(indices, MeshOf(strip).triangles.Length);
            Assert.AreEqual(16, strip.GetCurrentVertexCount());
        }

        [Test]
        public void AColourChangeWithTheSameCopiesReusesTheArray()
        {
            var strip = MakeOn<sp2dRepeatingSprite>(Quad("tile", 0.16f, 0.16f));
            Color32[] colors = strip.Colors;
            strip.SetColor(Color.red);
            Assert.AreSame(colors, strip.Colors);
            Assert.AreEqual(new Color32(255, 0, 0, 255), MeshOf(strip).colors32[15]);
        }

        [Test]
        public void ACroppedSpriteShowsTheWholeSpriteByDefault()
        {
            var crop = MakeOn<CountingCrop>(Quad("whole", 0.5f, 0.5f));
            Assert.AreEqual(new Rect(0, 0, 1, 1), crop.ClipRect);
            Assert.AreEqual(4, crop.GetCurrentVertexCount());
            Assert.AreEqual(new Vector3(-0.5f, -0.5f, 0), MeshOf(crop).vertices[0]);
            Assert.AreEqual(new Vector3(0.5f, 0.5f, 0), MeshOf(crop).vertices[3]);
        }

        [TestCase(0.1f, 0.1f, 0.5f, 0.5f, 2)]
        [TestCase(0f, 0f, 0.5f, 1f, 1)]
        [TestCase(0f, 0f, 1f, 1f, 0)]
        public void EachChangedCornerBuildsOnce(float x, float y, float width, float height, int builds)
        {
            var crop = MakeOn<CountingCrop>(Quad("whole", 0.5f, 0.5f));
            crop.builds = crop.colliderUpdates = 0;
            crop.ClipRect = new Rect(x, y, width, height);
            Assert.AreEqual(builds, crop.builds, "builds");
            Assert.AreEqual(builds * 2, crop.colliderUpdates, "refits: the build's and the setter's");
        }

        [Test]
        public void CroppingToTheLeftHalf()
        {
            var crop = MakeOn<CountingCrop>(Quad("whole", 0.5f, 0.5f));
            crop.ClipTopRight = new Vector2(0.5f, 1);
            Vector3[] vertices = MeshOf(crop).vertices;
            Vector2[] uvs = MeshOf(crop).uv;
            Assert.AreEqual(-0.5f, vertices[0].x, 1e-5f);
            Assert.AreEqual(0f, vertices[3].x, 1e-5f);
            Assert.AreEqual(0.5f, uvs[3].x, 1e-5f);
            Assert.AreEqual(1f, uvs[3].y, 1e-5f);
        }
    }
}
