using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class ParticleSystemRendererTests : SceneFixture
    {
        ParticleSystemRenderer MakeRenderer()
        {
            GameObject gameObject = Make("Sparks");
            // A system added by a script brings its renderer.
            ParticleSystemRenderer renderer = gameObject.AddComponent<ParticleSystem>().GetComponent<ParticleSystemRenderer>();
            Assert.IsNotNull(renderer);
            return renderer;
        }

        static Mesh MakeTriangle()
        {
            var mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(0, 1, 0) };
            mesh.triangles = new[] { 0, 1, 2 };
            return mesh;
        }

        [Test]
        public void ANewRendererHasTheStoredDefaults()
        {
            ParticleSystemRenderer renderer = MakeRenderer();
            Assert.AreEqual(ParticleSystemRenderMode.Billboard, renderer.renderMode);
            Assert.AreEqual(2.0f, renderer.lengthScale);
            Assert.AreEqual(0.0f, renderer.velocityScale);
            Assert.AreEqual(0.0f, renderer.cameraVelocityScale);
            Assert.AreEqual(0.5f, renderer.maxParticleSize);
            Assert.IsNull(renderer.mesh);
        }

        [TestCase(ParticleSystemRenderMode.Stretch)]
        [TestCase(ParticleSystemRenderMode.VerticalBillboard)]
        [TestCase(ParticleSystemRenderMode.Mesh)]
        public void TheRenderModeIsStored(ParticleSystemRenderMode mode)
        {
            ParticleSystemRenderer renderer = MakeRenderer();
            renderer.renderMode = mode;
            Assert.AreEqual(mode, renderer.renderMode);
        }

        // Scripts write the fields as given: no clamp, even where the stored data would be clamped.
        [TestCase(-1.0f)]
        [TestCase(3.5f)]
        public void TheFloatSettingsAreStoredUnclamped(float value)
        {
            ParticleSystemRenderer renderer = MakeRenderer();
            renderer.lengthScale = value;
            renderer.velocityScale = value + 1;
            renderer.cameraVelocityScale = value + 2;
            renderer.maxParticleSize = value + 3;
            Assert.AreEqual(value, renderer.lengthScale);
            Assert.AreEqual(value + 1, renderer.velocityScale);
            Assert.AreEqual(value + 2, renderer.cameraVelocityScale);
            Assert.AreEqual(value + 3, renderer.maxParticleSize);
        }

        [Test]
        public void TheMeshIsStoredAndCleared()
        {
            ParticleSystemRenderer renderer = MakeRenderer();
            Mesh mesh = MakeTriangle();
            renderer.mesh = mesh;
            Assert.AreSame(mesh, renderer.mesh);
            renderer.mesh = null;
            Assert.IsNull(renderer.mesh);
            NorvoEngine.Object.DestroyImmediate(mesh);
        }

        [Test]
        public void ADestroyedMeshReadsAsNull()
        {
            ParticleSystemRenderer renderer = MakeRenderer();
            Mesh mesh = MakeTriangle();
            renderer.mesh = mesh;
            NorvoEngine.Object.DestroyImmediate(mesh);
            Assert.IsTrue(renderer.mesh == null);
        }

        [Test]
        public void ADestroyedRendererThrows()
        {
            ParticleSystemRenderer renderer = MakeRenderer();
            NorvoEngine.Object.DestroyImmediate(renderer);
            Assert.Throws<NullReferenceException>(() => renderer.renderMode = ParticleSystemRenderMode.Mesh);
            Assert.Throws<NullReferenceException>(() => { float size = renderer.maxParticleSize; });
        }
    }
}
