using System;
using NorvoEngine;

namespace World
{
    // Pulls the live particles of one particle system into the object it sits on. Added at run time by
    // its user, which sets delay, speed and growth, hands it the system and listens to its events:
    // ParticleArrived once per particle that reaches the object (the particle leaves the system), then
    // AllArrived and Finished when none is left in flight. After the start delay the pull accelerates:
    // every frame the reach grows by a step and the step by growth. The share of its distance a particle
    // moves is reach over its squared distance, so far particles creep and near ones jump the rest.
    // The component never removes itself; its user destroys it in a handler. Scaled time, main thread.
    // Allocates its buffer once per system and nothing a frame.
    public class ParticleAttractor : MonoBehaviour
    {
        new ParticleSystem particleSystem;
        ParticleSystem.Particle[] particleBuffer;
        Transform cachedTransform;

        public event Action ParticleArrived;
        public event Action AllArrived;
        public event Action<ParticleAttractor> Finished;

        public float speed = 10.0f; // the first step
        public float growth = 1.1f; // the step's factor after each pulling frame
        public float delay;         // seconds before the pull starts
        public float step;
        public float reach;         // the sum of the steps taken so far
        public bool running;

        void Awake() { Init(); }

        void Init()
        {
            cachedTransform = transform;
            if (particleSystem)
                particleBuffer = new ParticleSystem.Particle[particleSystem.maxParticles];
        }

        // The buffer is sized once per system: its maximum count must not change afterwards.
        public void SetParticleSystem(ParticleSystem system)
        {
            if (system == particleSystem)
                return;
            particleSystem = system;
            if (system)
                particleBuffer = new ParticleSystem.Particle[system.maxParticles];
        }

        public ParticleSystem GetParticleSystem() { return particleSystem; }

        public ParticleSystem.Particle[] GetBuffer() { return particleBuffer; }

        public void Finish()
        {
            Action all = AllArrived;
            if (all != null)
                all();
            Action<ParticleAttractor> finished = Finished;
            if (finished != null)
                finished(this);
        }

        void Update()
        {
            if (!particleSystem || particleSystem.particleCount == 0)
            {
                if (running)
                {
                    running = false;
                    Finish();
                }
                return;
            }
            if (delay > 0f)
            {
                delay -= Time.deltaTime;
                if (delay > 0f)
                    return;
                reach = 0f;
                step = speed;
                running = true;
                return;
            }
            Pull();
        }

        // The particles still in flight are packed to the front of the buffer, which goes back to the
        // system as it is: no array a frame. The lerp towards T by reach / s is written out by hand (the
        // same arithmetic as Vector3.Lerp) on the record's position in place, through a reference: this
        // loop runs for every live particle every frame, and the JIT copies every Vector3 it is handed
        // through the stack and reloads fields at each use.
        void Pull()
        {
            ParticleSystem.Particle[] buffer = particleBuffer;
            int n = particleSystem.GetParticles(buffer);
            reach += step;
            step *= growth;
            float pull = reach;
            // Only an arrival's handler can move the target during the pass: read afresh after one.
            Vector3 target = cachedTransform.position;
            // Until the first arrival nothing is packed: two particles a pass, whose independent sums
            // the JIT (which keeps every float local in memory) overlaps better than one. A pair with an
            // arrival is left untouched for the loop below; where the share is below 1 the squared
            // distance is above the reach, so the pair moves exactly as it would there.
            int i = 0;
            for (; i + 1 < n; i += 2)
            {
                ref Vector3 a = ref buffer[i].m_Position;
                ref Vector3 b = ref buffer[i + 1].m_Position;
                float ax = target.x - a.x, ay = target.y - a.y, az = target.z - a.z;
                float bx = target.x - b.x, by = target.y - b.y, bz = target.z - b.z;
                float fa = pull / (ax * ax + ay * ay + az * az);
                float fb = pull / (bx * bx + by * by + bz * bz);
                if (!(fa < 1f & fb < 1f)) // 0 / 0 is not below 1 either
                    break;
                a.x += ax * fa;
                a.y += ay * fa;
                a.z += az * fa;
                b.x += bx * fb;
                b.y += by * fb;
                b.z += bz * fb;
            }
            int kept = i;
            for (; i < n; ++i)
            {
                if (kept != i)
                    buffer[kept] = buffer[i];
                ref Vector3 position = ref buffer[kept].m_Position;
                float dx = target.x - position.x, dy = target.y - position.y, dz = target.z - position.z;
                float squared = dx * dx + dy * dy + dz * dz;
                // On the target (0 / 0) or within reach it lands exactly, so no rounding keeps it off.
                if (squared <= pull)
                {
                    RaiseArrived();
                    target = cachedTransform.position;
                    continue;
                }
                float f = pull / squared; // below 1 here
                position.x += dx * f;
                position.y += dy * f;
                position.z += dz * f;
                ++kept;
            }
            particleSystem.SetParticles(buffer, kept);
            if (kept == 0)
            {
                running = false;
                Finish();
            }
        }

        void RaiseArrived()
        {
            Action handlers = ParticleArrived;
            if (handlers != null)
                handlers();
        }
    }
}
