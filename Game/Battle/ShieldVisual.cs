using System.Collections;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The pooled picture of a counter shield: two layers with a timeline controller each. Its routines run
    // on the battle controller; Dismiss hides it and hands it back to the pool, once.
    public class ShieldVisual : MonoBehaviour
    {
        public const string kPrefabName = "ShieldVisual";
        public const string kAppearClip = "Appear";
        public const string kDisappearClip = "Disappear";

        public CharacterAnimationController layerA;
        public CharacterAnimationController layerB;
        public AudioClip appearSound;
        public AudioClip disappearSound;
        public BattleCharacter attachedTo;
        bool dismissed;

        public void Attach(BattleCharacter character)
        {
            attachedTo = character;
            dismissed = false;
            if (!character)
                return;
            transform.position = character.GetCenter();
            transform.SetParent(character.transform, true);
        }

        public IEnumerator Appear()
        {
            if (!gameObject.activeSelf)
                gameObject.SetActive(true);
            SetLayersActive(true);
            PlaySound(appearSound);
            yield return PlayOnLayers(kAppearClip);
        }

        public IEnumerator Disappear()
        {
            PlaySound(disappearSound);
            yield return PlayOnLayers(kDisappearClip);
            SetLayersActive(false);
        }

        // byRemoval: the shield's effect ended by being removed rather than used up.
        public IEnumerator Dismiss(bool byRemoval)
        {
            if (dismissed)
                yield break;
            dismissed = true;
            IEnumerator disappear = Disappear();
            while (disappear.MoveNext())
                yield return disappear.Current;
            attachedTo = null;
            ObjectPool.DespawnStatic(gameObject, false);
        }

        public bool IsDismissed() { return dismissed; }

        void SetLayersActive(bool active)
        {
            if (layerA)
                layerA.gameObject.SetActive(active);
            if (layerB)
                layerB.gameObject.SetActive(active);
        }

        static void PlaySound(AudioClip clip)
        {
            if (clip)
                SoundManager.GetInstance().PlayClip(clip, 1f, false, 0f, 128, SoundManager.EffectsGroup);
        }

        IEnumerator PlayOnLayers(string clip)
        {
            if (layerA)
                layerA.Play(clip, false, true, false);
            if (layerB)
                layerB.Play(clip, false, true, false);
            for (CharacterAnimation a = layerA ? layerA.GetActiveAnimation() : null; a && a.IsPlaying;)
                yield return null;
            for (CharacterAnimation b = layerB ? layerB.GetActiveAnimation() : null; b && b.IsPlaying;)
                yield return null;
        }
    }
}
