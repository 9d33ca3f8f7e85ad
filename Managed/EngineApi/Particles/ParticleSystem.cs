// The modular particle system: playback, main and emission settings, emitting, and the live
// particles. Play, Stop, Pause, Clear, Simulate and IsAlive act on the child systems too unless told
// otherwise, along chains of game objects that each hold a particle system.
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed partial class ParticleSystem : Component
    {
        public extern float startDelay
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool isPlaying { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool isStopped { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool isPaused { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern bool loop
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool playOnAwake
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float time
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float duration { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern float playbackSpeed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int particleCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int safeCollisionEventSize { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern bool enableEmission
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float emissionRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float startSpeed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float startSize
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public Color startColor
        {
            get
            {
                Color color;
                INTERNAL_get_startColor(out color);
                return color;
            }
            set { INTERNAL_set_startColor(ref value); }
        }

        // Radians.
        public extern float startRotation
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float startLifetime
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float gravityModifier
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int maxParticles
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern ParticleSystemSimulationSpace simulationSpace
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern uint randomSeed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The first size records become the particles (all of them when size is negative or too large).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetParticles(Particle[] particles, int size);
        // Copies as many particles as fit; answers how many.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetParticles(Particle[] particles);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetCollisionEvents(GameObject go, CollisionEvent[] collisionEvents);

        public void Simulate(float t) { Simulate(t, true, true); }
        public void Simulate(float t, bool withChildren) { Simulate(t, withChildren, true); }

        public void Simulate(float t, bool withChildren, bool restart)
        {
            if (!withChildren)
            {
                Internal_Simulate(this, t, restart);
                return;
            }
            foreach (ParticleSystem system in GetParticleSystems(this))
                Internal_Simulate(system, t, restart);
        }

        public void Play() { Play(true); }

        public void Play(bool withChildren)
        {
            if (!withChildren)
            {
                Internal_Play(this);
                return;
            }
            foreach (ParticleSystem system in GetParticleSystems(this))
                Internal_Play(system);
        }

        public void Stop() { Stop(true); }

        public void Stop(bool withChildren)
        {
            if (!withChildren)
            {
                Internal_Stop(this);
                return;
            }
            foreach (ParticleSystem system in GetParticleSystems(this))
                Internal_Stop(system);
        }

        public void Pause() { Pause(true); }

        public void Pause(bool withChildren)
        {
            if (!withChildren)
            {
                Internal_Pause(this);
                return;
            }
            foreach (ParticleSystem system in GetParticleSystems(this))
                Internal_Pause(system);
        }

        public void Clear() { Clear(true); }

        public void Clear(bool withChildren)
        {
            if (!withChildren)
            {
                Internal_Clear(this);
                return;
            }
            foreach (ParticleSystem system in GetParticleSystems(this))
                Internal_Clear(system);
        }

        public bool IsAlive() { return IsAlive(true); }

        // With children: true at the first system that is alive, without asking the rest.
        public bool IsAlive(bool withChildren)
        {
            if (!withChildren)
                return Internal_IsAlive(this);
            foreach (ParticleSystem system in GetParticleSystems(this))
                if (Internal_IsAlive(system))
                    return true;
            return false;
        }

        public void Emit(int count) { INTERNAL_CALL_Emit(this, count); }

        public void Emit(Vector3 position, Vector3 velocity, float size, float lifetime, Color32 color)
        {
            Particle particle = new Particle();
            particle.position = position;
            particle.velocity = velocity;
            particle.lifetime = lifetime;
            particle.startLifetime = lifetime;
            particle.size = size;
            particle.rotation = 0.0f;
            particle.angularVelocity = 0.0f;
            particle.color = color;
            particle.randomSeed = 5;
            Internal_Emit(ref particle);
        }

        public void Emit(Particle particle) { Internal_Emit(ref particle); }

        // The root and, depth first in child order, every system reached through children that hold a
        // system themselves; null for a null or destroyed root.
        internal static ParticleSystem[] GetParticleSystems(ParticleSystem root)
        {
            if (!root)
                return null;
            List<ParticleSystem> systems = new List<ParticleSystem>();
            systems.Add(root);
            CollectChildSystems(root.transform, systems);
            return systems.ToArray();
        }

        static void CollectChildSystems(Transform parent, List<ParticleSystem> systems)
        {
            IEnumerator children = parent.GetEnumerator();
            try
            {
                while (children.MoveNext())
                {
                    Transform child = (Transform)children.Current;
                    ParticleSystem system = child.gameObject.GetComponent<ParticleSystem>();
                    if (system != null)
                    {
                        systems.Add(system);
                        CollectChildSystems(child, systems);
                    }
                }
            }
            finally
            {
                System.IDisposable disposable = children as System.IDisposable;
                if (disposable != null)
                    disposable.Dispose();
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_startColor(out Color color);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_set_startColor(ref Color color);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_Simulate(ParticleSystem self, float t, bool restart);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_Play(ParticleSystem self);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_Stop(ParticleSystem self);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_Pause(ParticleSystem self);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_Clear(ParticleSystem self);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool Internal_IsAlive(ParticleSystem self);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Emit(ParticleSystem self, int count);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_Emit(ref Particle particle);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Collider InstanceIDToCollider(int instanceID);
    }
}
