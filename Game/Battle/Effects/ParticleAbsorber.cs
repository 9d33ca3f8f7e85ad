using System.Collections;
using NorvoEngine;
using World;

namespace Battle
{
    // A pooled effect whose two particle systems are pulled into a target object. Absorb hands back the
    // routine; the caller starts it on a behaviour of its own and the routine returns the absorber to
    // the pool when every attractor has finished or when the time-out (scaled seconds) runs out.
    public class ParticleAbsorber : MonoBehaviour
    {
        public const string kTimeoutLog = "ParticleAbsorber: timed out while particles were still being pulled";
        const float kFirstStep = 5.0f;
        const float kStepGrowth = 1.025f;

        public ParticleSystem particlesA;
        public ParticleSystem particlesB;
        public ParticleAttractor attractorA;
        public ParticleAttractor attractorB;

        // pull: seconds before the attractors start; timeout: seconds, 0 or less for none.
        public IEnumerator Absorb(GameObject target, float pull, float timeout)
        {
            if (!target && (particlesA || particlesB))
                Debug.LogError("ParticleAbsorber " + name + ": no target to absorb into");
            else
            {
                attractorA = particlesA ? AddAttractor(target, particlesA, pull) : null;
                attractorB = particlesB ? AddAttractor(target, particlesB, pull) : null;
            }
            while (true)
            {
                if (timeout > 0f)
                {
                    timeout -= Time.deltaTime;
                    if (timeout <= 0f)
                    {
                        Debug.Log(kTimeoutLog);
                        break;
                    }
                }
                if (!attractorA && !attractorB)
                    break;
                yield return null;
            }
            Drop(ref attractorA);
            Drop(ref attractorB);
            ObjectPool.DespawnStatic(gameObject, false);
        }

        ParticleAttractor AddAttractor(GameObject target, ParticleSystem system, float pull)
        {
            ParticleAttractor attractor = target.AddComponent<ParticleAttractor>();
            attractor.delay = pull;
            attractor.speed = kFirstStep;
            attractor.growth = kStepGrowth;
            attractor.SetParticleSystem(system);
            attractor.Finished += OnAttractorFinished;
            return attractor;
        }

        public void OnAttractorFinished(ParticleAttractor attractor)
        {
            if (!attractor)
                return;
            attractor.Finished -= OnAttractorFinished;
            if (attractor == attractorA)
                attractorA = null;
            else if (attractor == attractorB)
                attractorB = null;
            Destroy(attractor);
        }

        void Drop(ref ParticleAttractor attractor)
        {
            if (!attractor)
            {
                attractor = null;
                return;
            }
            attractor.Finished -= OnAttractorFinished;
            Destroy(attractor);
            attractor = null;
        }
    }
}
