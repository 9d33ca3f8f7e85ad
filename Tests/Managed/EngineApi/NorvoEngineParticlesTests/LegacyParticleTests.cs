using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class LegacyParticleTests : SceneFixture
    {
        // An ellipsoid emitter that emits nothing on its own; it answers as the managed ParticleEmitter.
        ParticleEmitter MakeEmitter()
        {
            var emitter = (ParticleEmitter)Make("Smoke").AddComponent("EllipsoidParticleEmitter");
            emitter.emit = false;
            return emitter;
        }

        static Particle[] Records(params float[] energies)
        {
            var records = new Particle[energies.Length];
            for (int i = 0; i < energies.Length; ++i)
            {
                records[i].position = new Vector3(i, 0, 0);
                records[i].energy = energies[i];
                records[i].startEnergy = energies[i];
            }
            return records;
        }

        [Test]
        public void EmitWithoutArgumentsEmitsATruncatedCountInTheEmissionRange()
        {
            ParticleEmitter emitter = MakeEmitter();
            emitter.minEmission = 2.0f;
            emitter.maxEmission = 5.0f;
            var seen = new HashSet<int>();
            for (int i = 0; i < 200; ++i)
            {
                emitter.ClearParticles();
                emitter.Emit();
                seen.Add(emitter.particleCount);
            }
            CollectionAssert.AreEquivalent(new[] { 2, 3, 4 }, seen);

            emitter.ClearParticles();
            emitter.Emit(7);
            emitter.Emit(0);
            Assert.AreEqual(7, emitter.particleCount);
        }

        [Test]
        public void AParticleEmittedWithRotationReadsBackInDegrees()
        {
            ParticleEmitter emitter = MakeEmitter();
            emitter.Emit(new Vector3(1, 2, 3), new Vector3(4, 5, 6), 0.5f, 2.0f, new Color(0.1f, 0.2f, 0.3f, 0.4f),
                         90.0f, 45.0f);
            Particle[] particles = emitter.particles;
            Assert.AreEqual(1, particles.Length);
            Assert.AreEqual(90.0f, particles[0].rotation, 1e-4f);
            Assert.AreEqual(45.0f, particles[0].angularVelocity, 1e-4f);
            Assert.AreEqual(new Vector3(4, 5, 6), particles[0].velocity);
            Assert.AreEqual(2.0f, particles[0].startEnergy);
            Assert.AreEqual(26.0f / 255.0f, particles[0].color.r, 1e-6f, "through bytes and back");

            emitter.ClearParticles();
            Assert.AreEqual(0, emitter.particleCount);
        }

        [Test]
        public void AssignedParticlesWithoutEnergyAreDropped()
        {
            ParticleEmitter emitter = MakeEmitter();
            Particle[] records = Records(1, 0, 2);
            records[2].startEnergy = 1;
            emitter.particles = records;
            Particle[] kept = emitter.particles;
            Assert.AreEqual(2, kept.Length);
            Assert.AreEqual(0.0f, kept[0].position.x);
            Assert.AreEqual(2.0f, kept[1].position.x);
            Assert.AreEqual(2.0f, kept[1].startEnergy, "raised to the energy");
        }

        [Test]
        public void AssigningTooManyParticlesLogsAndKeepsTheCap()
        {
            ParticleEmitter emitter = MakeEmitter();
            var many = new float[20000];
            for (int i = 0; i < many.Length; ++i)
                many[i] = 1;
            LogCapture.Start();
            emitter.particles = Records(many);
            StringAssert.Contains("You are assigning more than 16250 particles", LogCapture.Stop());
            Assert.AreEqual(16250, emitter.particleCount);
        }

        [Test]
        public void SizesEnergiesAndEmissionsStayAtZeroOrMore()
        {
            ParticleEmitter emitter = MakeEmitter();
            emitter.minSize = -3;
            emitter.emitterVelocityScale = -3;
            Assert.AreEqual(0.0f, emitter.minSize);
            Assert.AreEqual(-3.0f, emitter.emitterVelocityScale);
            emitter.localVelocity = new Vector3(1, 2, 3);
            Assert.AreEqual(new Vector3(1, 2, 3), emitter.localVelocity);
        }

        [Test]
        public void TheColourAnimationTakesExactlyFiveColours()
        {
            var animator = Make("Animated").AddComponent<ParticleAnimator>();
            Color[] keys = animator.colorAnimation;
            Assert.AreEqual(5, keys.Length);
            Assert.AreEqual(10.0f / 255.0f, keys[0].a, 1e-6f);
            var e = Assert.Throws<NorvoException>(() => animator.colorAnimation = new Color[4]);
            Assert.AreEqual(" Array needs to contain exactly 5 Colors for colorAnimation.", e.Message);
            Assert.AreEqual(10.0f / 255.0f, animator.colorAnimation[0].a, 1e-6f, "unchanged");

            animator.force = new Vector3(0, -9, 0);
            Assert.AreEqual(new Vector3(0, -9, 0), animator.force);
            Assert.AreEqual(Vector3.zero, animator.rndForce);
            animator.damping = 2;
            Assert.AreEqual(2.0f, animator.damping, "the setter does not clamp");
        }

        [Test]
        public void TheRendererAliasesReachTheSameSettingsAndCompatibilityPropertiesStoreNothing()
        {
            var renderer = Make("Drawn").AddComponent<ParticleRenderer>();
            renderer.uvAnimationXTileAlias = 4;
            Assert.AreEqual(4, renderer.uvAnimationXTile);
            renderer.uvAnimationYTile = 2;
            Assert.AreEqual(8, renderer.uvTiles.Length);
            Assert.AreEqual(new Rect(0.25f, 0, 0.25f, 0.5f), renderer.uvTiles[5]);
            renderer.maxParticleSize = 0.25f;
            Assert.AreEqual(0.25f, renderer.maxParticleSizeAlias);
            renderer.compatProperty1 = 3.0f;
            Assert.AreEqual(0.0f, renderer.compatProperty1);
            renderer.uvTiles = new[] { new Rect(0, 0, 1, 1), new Rect(0, 0, 0.5f, 0.5f), new Rect(0.5f, 0.5f, 0.5f, 0.5f) };
            Assert.AreEqual(3, renderer.uvTiles.Length);
        }
    }
}
