using System;
using System.Runtime.InteropServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class ParticleSystemTests : SceneFixture
    {
        // A stopped system that emits nothing on its own; particles live 10 s.
        ParticleSystem MakeSystem(string name, Transform parent = null)
        {
            ParticleSystem system = Make(name, parent).AddComponent<ParticleSystem>();
            system.Stop(false);
            system.Clear(false);
            system.enableEmission = false;
            system.startLifetime = 10.0f;
            return system;
        }

        static ParticleSystem.Particle[] Records(int count)
        {
            var records = new ParticleSystem.Particle[count];
            for (int i = 0; i < count; ++i)
            {
                records[i].lifetime = 2.0f;
                records[i].startLifetime = 2.0f;
                records[i].size = 1.0f;
            }
            return records;
        }

        [Test]
        public void TheValueTypesHaveTheNativeSizes()
        {
            Assert.AreEqual(84, Marshal.SizeOf(typeof(ParticleSystem.Particle)));
            Assert.AreEqual(40, Marshal.SizeOf(typeof(ParticleSystem.CollisionEvent)));
            Assert.AreEqual(60, Marshal.SizeOf(typeof(NorvoEngine.Particle)));
        }

        [TestCase(10, 10)]
        [TestCase(50, 25)]
        public void GetParticlesCopiesWhatFits(int arrayLength, int copied)
        {
            ParticleSystem system = MakeSystem("Sparks");
            system.Emit(25);
            Assert.AreEqual(25, system.particleCount);
            var into = new ParticleSystem.Particle[arrayLength];
            Assert.AreEqual(copied, system.GetParticles(into));
            Assert.AreEqual(10.0f, into[copied - 1].startLifetime);
        }

        [TestCase(-1)]
        [TestCase(99)]
        [TestCase(20)]
        public void SetParticlesTakesTheWholeArrayForABadSize(int size)
        {
            ParticleSystem system = MakeSystem("Sparks");
            system.SetParticles(Records(20), size);
            Assert.AreEqual(20, system.particleCount);
        }

        [Test]
        public void SetParticlesClampsLifetimesAndDropsTheDead()
        {
            ParticleSystem system = MakeSystem("Sparks");
            ParticleSystem.Particle[] records = Records(3);
            records[0].lifetime = 5.0f;
            records[0].startLifetime = 3.0f;
            records[1].lifetime = -1.0f;
            system.SetParticles(records, 3);
            Assert.AreEqual(2, system.particleCount);
            var back = new ParticleSystem.Particle[2];
            system.GetParticles(back);
            Assert.AreEqual(5.0f, back[0].lifetime + back[1].lifetime, 1e-6f, "3 (clamped) and 2");
        }

        [Test]
        public void TheStartColourIsStoredAsClampedBytes()
        {
            ParticleSystem system = MakeSystem("Sparks");
            system.startColor = new Color(1.5f, -1.0f, 0.5f, 1.0f);
            Color back = system.startColor;
            Assert.AreEqual(1.0f, back.r);
            Assert.AreEqual(0.0f, back.g);
            Assert.AreEqual(128 / 255.0f, back.b, 1e-6f);
            Assert.AreEqual(1.0f, back.a);
        }

        [Test]
        public void RotationsAreStoredInRadians()
        {
            var particle = new ParticleSystem.Particle();
            particle.rotation = 90.0f;
            particle.angularVelocity = 180.0f;
            IntPtr block = Marshal.AllocHGlobal(84);
            try
            {
                Marshal.StructureToPtr(particle, block, false);
                float[] stored = new float[2];
                Marshal.Copy(new IntPtr(block.ToInt64() + 48), stored, 0, 2);
                Assert.AreEqual(1.5707964f, stored[0], 1e-7f);
                Assert.AreEqual(3.1415927f, stored[1], 1e-6f);
            }
            finally
            {
                Marshal.FreeHGlobal(block);
            }
            Assert.AreEqual(90.0f, particle.rotation, 1e-4f);
        }

        [Test]
        public void TheFiveArgumentEmitUsesSeedFiveAndOneLifetime()
        {
            ParticleSystem system = MakeSystem("Sparks");
            system.Emit(new Vector3(1, 2, 3), Vector3.up, 0.5f, 4.0f, new Color32(10, 20, 30, 40));
            var back = new ParticleSystem.Particle[1];
            Assert.AreEqual(1, system.GetParticles(back));
            Assert.AreEqual(5u, back[0].randomSeed);
            Assert.AreEqual(4.0f, back[0].lifetime);
            Assert.AreEqual(4.0f, back[0].startLifetime);
            Assert.AreEqual(new Vector3(1, 2, 3), back[0].position);
            Assert.AreEqual(20, back[0].color.g);
            Assert.IsTrue(system.isPlaying, "emitting makes a stopped system play");
        }

        [Test]
        public void ChildrenAreReachedOnlyAlongParticleSystemChains()
        {
            ParticleSystem root = MakeSystem("Root");
            ParticleSystem child = MakeSystem("Child", root.transform);
            GameObject plain = Make("Plain", root.transform);
            ParticleSystem grandchild = MakeSystem("Grandchild", plain.transform);

            root.Play();
            Assert.IsTrue(root.isPlaying);
            Assert.IsTrue(child.isPlaying);
            Assert.IsFalse(grandchild.isPlaying, "below a game object without a system");

            root.Pause();
            Assert.IsTrue(child.isPaused);
            child.Play(false);
            Assert.IsTrue(root.IsAlive(), "alive through its child");
            Assert.IsTrue(root.IsAlive(false), "paused is alive too");
            root.Stop();
            root.Clear();
            Assert.IsTrue(root.isStopped && child.isStopped);
            Assert.IsFalse(root.IsAlive());
        }

        [Test]
        public void PlayStatesAndSettingsReadBack()
        {
            ParticleSystem system = MakeSystem("Sparks");
            Assert.IsTrue(system.isStopped);
            system.Play(false);
            Assert.IsTrue(system.isPlaying);
            system.Pause(false);
            Assert.IsTrue(system.isPaused);
            Assert.IsFalse(system.isStopped);

            system.simulationSpace = (ParticleSystemSimulationSpace)2;
            Assert.AreEqual(ParticleSystemSimulationSpace.World, system.simulationSpace);
            system.simulationSpace = ParticleSystemSimulationSpace.Local;
            Assert.AreEqual(ParticleSystemSimulationSpace.Local, system.simulationSpace);
            system.maxParticles = -3;
            Assert.AreEqual(-3, system.maxParticles, "stored as given");
            system.Emit(5);
            Assert.AreEqual(0, system.particleCount, "a negative maximum counts as 0");
            system.randomSeed = 77;
            Assert.AreEqual(77u, system.randomSeed);
            Assert.AreEqual(5.0f, system.duration);
        }

        [Test]
        public void SimulateEndsPausedWithParticles()
        {
            ParticleSystem system = MakeSystem("Sparks");
            system.enableEmission = true;
            system.emissionRate = 20.0f;
            system.startLifetime = 1.0f;
            system.Simulate(0.5f);
            Assert.IsTrue(system.isPaused);
            Assert.Greater(system.particleCount, 0);
        }

        [Test]
        public void ADestroyedSystemRaisesNullReference()
        {
            ParticleSystem system = MakeSystem("Gone");
            NorvoEngine.Object.DestroyImmediate(system);
            Assert.Throws<NullReferenceException>(() => { float unused = system.startDelay; });
            Assert.Throws<NullReferenceException>(() => system.Play(false));
            Assert.Throws<NullReferenceException>(() => system.Play(true), "no systems gathered: a null array");
        }

        [Test]
        public void CollisionEventsAreEmptyWithoutCollisionsAndCheckTheirArguments()
        {
            ParticleSystem system = MakeSystem("Sparks");
            system.Emit(5);
            Assert.AreEqual(0, system.safeCollisionEventSize);
            var events = new ParticleSystem.CollisionEvent[4];
            Assert.AreEqual(0, system.GetCollisionEvents(system.gameObject, events));
            Assert.Throws<NullReferenceException>(() => system.GetCollisionEvents(null, events));
            Assert.Throws<NullReferenceException>(() => system.GetCollisionEvents(system.gameObject, null));
        }
    }
}
