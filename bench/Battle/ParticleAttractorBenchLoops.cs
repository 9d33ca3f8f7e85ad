// The particle-attractor benchmark's scene: a particle system holding 1,000 live particles around the
// origin and an attractor far away whose pull never lands one, so every frame it reads, moves and writes
// back all 1,000; and the baseline frame that only reads the same particles and writes them back.
using System;
using System.Reflection;
using NorvoEngine;
using World;

namespace NorvoBench
{
    public static class ParticleAttractorBenchLoops
    {
        const float kFarAway = 1.0e6f;
        const float kLifetime = 1.0e6f; // seconds: no particle expires during a run

        static ParticleSystem s_System;
        static ParticleSystem.Particle[] s_Buffer;
        static Action s_Pull;

        // Returns the number of live particles.
        public static int Prepare(int particles)
        {
            s_System = new GameObject("Bench Sparks").AddComponent<ParticleSystem>();
            s_System.Stop(false);
            s_System.Clear(false);
            s_System.enableEmission = false;
            s_System.maxParticles = particles;
            var records = new ParticleSystem.Particle[particles];
            for (int i = 0; i < particles; ++i)
            {
                records[i].position = new Vector3(i % 40, i / 40, 0f);
                records[i].lifetime = records[i].startLifetime = kLifetime;
                records[i].size = 1f;
            }
            s_System.SetParticles(records, particles);
            var target = new GameObject("Bench Counter");
            target.transform.position = new Vector3(kFarAway, 0f, 0f);
            ParticleAttractor attractor = target.AddComponent<ParticleAttractor>();
            attractor.growth = 1f;
            attractor.speed = 1e-3f;
            attractor.SetParticleSystem(s_System);
            attractor.delay = 0f;
            attractor.step = attractor.speed;
            attractor.running = true;
            MethodInfo update = typeof(ParticleAttractor).GetMethod("Update", BindingFlags.Instance | BindingFlags.NonPublic);
            s_Pull = (Action)Delegate.CreateDelegate(typeof(Action), attractor, update);
            s_Buffer = new ParticleSystem.Particle[particles];
            return s_System.particleCount;
        }

        // The attractor's per-frame update, frames times.
        public static void PullFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
                s_Pull();
        }

        // The particles read and written back unchanged, frames times.
        public static void ReadWriteFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
            {
                int n = s_System.GetParticles(s_Buffer);
                s_System.SetParticles(s_Buffer, n);
            }
        }

        public static int LiveParticles() { return s_System.particleCount; }
    }
}
