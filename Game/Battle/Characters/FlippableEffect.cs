using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // A pooled one-shot effect of a player ability with a mirrored variant: it plays its clip, then fades
    // out its sprites, lets its particles die and goes back to the pool. Flipping turns it round the
    // vertical axis and mirrors the depth of its parts, so their draw order stays right from behind.
    public class FlippableEffect : MonoBehaviour
    {
        public new Animation animation;
        public sp2dBaseSprite mainSprite;
        public sp2dBaseSprite secondSprite;
        public Component particles;
        public string clipName = "";
        bool flipped;

        void OnEnable() { Reset(); }

        ParticleSystem GetParticles() { return particles ? particles.GetComponent<ParticleSystem>() : null; }

        public void Reset()
        {
            if (mainSprite)
            {
                mainSprite.transform.localPosition = Vector3.zero;
                mainSprite.transform.localRotation = Quaternion.identity;
                mainSprite.SetColor(Color.white);
            }
            if (secondSprite)
                secondSprite.SetColor(Color.white);
            ParticleSystem system = GetParticles();
            if (system)
                system.enableEmission = true;
        }

        public IEnumerator Play()
        {
            if (animation)
            {
                animation.Play(clipName);
                while (animation.isPlaying)
                    yield return null;
            }
            yield return StartCoroutine(Dismiss());
        }

        public IEnumerator Dismiss()
        {
            if (mainSprite)
                mainSprite.SetColor(Color.clear);
            if (secondSprite)
                secondSprite.SetColor(Color.clear);
            ParticleSystem system = GetParticles();
            if (system)
            {
                system.enableEmission = false;
                while (system && system.particleCount > 0)
                    yield return null;
            }
            ObjectPool.DespawnStatic(gameObject, false);
        }

        public bool IsFlipped() { return flipped; }

        public void SetFlipped(bool f)
        {
            if (f == flipped)
                return;
            flipped = f;
            transform.localRotation = f ? Quaternion.Euler(0f, 180f, 0f) : Quaternion.identity;
            NegateDepth(mainSprite ? mainSprite.transform : null);
            NegateDepth(secondSprite ? secondSprite.transform : null);
            NegateDepth(particles ? particles.transform : null);
        }

        static void NegateDepth(Transform part)
        {
            if (!part)
                return;
            Vector3 position = part.localPosition;
            position.z = -position.z;
            part.localPosition = position;
        }
    }
}
