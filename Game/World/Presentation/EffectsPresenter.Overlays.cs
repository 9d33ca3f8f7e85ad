using NorvoEngine;

namespace World
{
    // The three overlay slots; each holds at most one effect.
    public partial class EffectsPresenter
    {
        public void ShowEffectA(int kind, Vector3 offset, Transform anchor, int variant, string sortingLayer)
        {
            HideEffectA();
            effectA = ShowEffect(kEffectAPrefab, kind, offset, anchor, variant, sortingLayer);
            NoteLayer(effectA, sortingLayer);
        }

        public void ShowEffectB(int kind, Vector3 offset, Transform anchor, int variant, float speed, string sortingLayer)
        {
            HideEffectB();
            effectB = ShowEffect(kEffectBPrefab, kind, offset, anchor, variant, sortingLayer);
            NoteLayer(effectB, sortingLayer);
            Animator animator = effectB ? effectB.GetComponent<Animator>() : null;
            if (animator)
                animator.speed = speed;
        }

        public void ShowEffectC(int kind, Vector3 offset, Transform anchor, int variant, string sortingLayer)
        {
            HideEffectC(false);
            effectC = ShowEffect(kEffectCPrefab, kind, offset, anchor, variant, sortingLayer);
            NoteLayer(effectC, sortingLayer);
        }

        // Without an anchor the offset is the world position; with one it is added to the anchor's, in
        // front of everything else.
        static OverlayEffect ShowEffect(string prefab, int kind, Vector3 offset, Transform anchor, int variant,
                                        string sortingLayer)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            OverlayEffect effect = pool ? pool.SpawnAs<OverlayEffect>(prefab, false) : null;
            if (!effect)
                return null;
            effect.SetSortingLayer(sortingLayer);
            Vector3 position = offset;
            if (anchor)
            {
                position = anchor.position + offset;
                position.z = kEffectZ;
            }
            effect.transform.position = position;
            effect.gameObject.SetActive(true);
            effect.SetKind(kind);
            effect.SetVariant(variant);
            return effect;
        }

        public void HideEffectA()
        {
            if (effectA)
                ObjectPool.DespawnStatic(effectA.gameObject, false);
            effectA = null;
        }

        public void HideEffectB()
        {
            if (effectB)
                ObjectPool.DespawnStatic(effectB.gameObject, false);
            effectB = null;
        }

        // With fade the effect stays fading on screen, but the slot is free at once.
        public void HideEffectC(bool fade)
        {
            if (effectC)
            {
                if (fade)
                    effectC.FadeOut(kEffectCFadeSeconds);
                else
                    ObjectPool.DespawnStatic(effectC.gameObject, false);
            }
            effectC = null;
        }

        internal OverlayEffect GetEffectA() { return effectA; }
        internal OverlayEffect GetEffectB() { return effectB; }
        internal OverlayEffect GetEffectC() { return effectC; }
    }
}
