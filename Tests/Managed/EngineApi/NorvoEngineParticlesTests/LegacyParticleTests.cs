using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The host's recording stand-ins for the legacy particles' natives.
    static class LegacyParticles
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Reset();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int EmitCounts(int[] into);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void LastArguments(float[] into);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Clears();
    }

    [TestFixture]
    public class LegacyParticleTests
    {
        [Test]
        public void EmitWithoutArgumentsDrawsATruncatedCountInTheEmissionRange()
        {
            LegacyParticles.Reset();
            var emitter = new ParticleEmitter();
            emitter.minEmission = 2.0f;
            emitter.maxEmission = 5.0f;
            for (int i = 0; i < 200; ++i)
                emitter.Emit();
            var counts = new int[200];
            Assert.AreEqual(200, LegacyParticles.EmitCounts(counts));
            var seen = new HashSet<int>(counts);
            foreach (int count in seen)
                Assert.That(count, Is.InRange(2, 5));
            Assert.IsTrue(seen.Contains(2) && seen.Contains(3) && seen.Contains(4));

            emitter.Emit(7);
            var all = new int[201];
            Assert.AreEqual(201, LegacyParticles.EmitCounts(all));
            LegacyParticles.EmitCounts(all);
            Assert.AreEqual(7, all[200]);
        }

        [Test]
        public void OneParticleEmitsFillTheArgumentRecord()
        {
            LegacyParticles.Reset();
            var emitter = new ParticleEmitter();
            var arguments = new float[14];

            emitter.Emit(new Vector3(1, 2, 3), new Vector3(4, 5, 6), 0.5f, 2.0f, new Color(0.1f, 0.2f, 0.3f, 0.4f));
            LegacyParticles.LastArguments(arguments);
            Assert.AreEqual(new float[] { 1, 2, 3, 4, 5, 6, 0.5f, 2.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0, 0 }, arguments);

            emitter.Emit(Vector3.zero, Vector3.zero, 1, 1, Color.white, 45.0f, 90.0f);
            LegacyParticles.LastArguments(arguments);
            Assert.AreEqual(45.0f, arguments[12], "degrees: the native side converts");
            Assert.AreEqual(90.0f, arguments[13]);

            emitter.ClearParticles();
            Assert.AreEqual(1, LegacyParticles.Clears());
        }

        [Test]
        public void TheRendererAliasesReachTheSameSettingsAndCompatibilityPropertiesStoreNothing()
        {
            LegacyParticles.Reset();
            var renderer = new ParticleRenderer();
            renderer.uvAnimationXTileAlias = 4;
            Assert.AreEqual(4, renderer.uvAnimationXTile);
            renderer.maxParticleSize = 0.25f;
            Assert.AreEqual(0.25f, renderer.maxParticleSizeAlias);
            renderer.compatProperty1 = 3.0f;
            Assert.AreEqual(0.0f, renderer.compatProperty1);
        }

        [Test]
        public void VectorPropertiesCrossByReference()
        {
            LegacyParticles.Reset();
            var emitter = new ParticleEmitter();
            emitter.localVelocity = new Vector3(1, 2, 3);
            Assert.AreEqual(new Vector3(1, 2, 3), emitter.localVelocity);
            var animator = new ParticleAnimator();
            animator.force = new Vector3(0, -9, 0);
            Assert.AreEqual(new Vector3(0, -9, 0), animator.force);
            Assert.AreEqual(Vector3.zero, animator.rndForce);
        }
    }
}
