using System.Collections;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // A pooled two-layer picture that a status effect puts on its host: one layer drawn just behind the
    // character, one just in front. The owning effect calls SetHost after taking it from the pool and
    // starts Show, Fade and Hide on a behaviour of its own. Hide breaks (or, ended, closes) the picture
    // and hands it back to the pool, once: a second Hide while one runs does nothing.
    public class StatusOverlay : MonoBehaviour
    {
        public const string kShowClip = "OverlayShow";
        public const string kBreakClip = "OverlayBreak";
        public const string kEndClip = "OverlayEnd";
        const float kBelowAnchor = 2.5f; // world units under the host's overlay anchor

        public CharacterAnimationController backAnimation;
        public CharacterAnimationController frontAnimation;
        public sp2dBaseSprite backSprite;
        public sp2dBaseSprite frontSprite;
        public AudioClip showSound;
        public AudioClip breakSound;
        public AudioClip endSound;
        public BattleCharacter host;
        public bool isHiding;

        void Awake()
        {
            SetLayersActive(false);
            FindSprites();
            isHiding = false;
        }

        // Also before the first wake: the pool hands the overlay out inactive and SetHost comes first.
        void FindSprites()
        {
            if (!backSprite)
                backSprite = FirstSprite(backAnimation);
            if (!frontSprite)
                frontSprite = FirstSprite(frontAnimation);
        }

        static sp2dBaseSprite FirstSprite(Component layer)
        {
            sp2dBaseSprite[] found = layer ? layer.GetComponentsInChildren<sp2dBaseSprite>(true) : null;
            return found != null && found.Length > 0 ? found[0] : null;
        }

        public void SetHost(BattleCharacter character)
        {
            if (character == host)
                return;
            if (host)
            {
                Sortable group = EffectMarkerVisual.SortingGroupOf(host);
                if (group)
                {
                    group.RemoveChild(SortableOf(backSprite));
                    group.RemoveChild(SortableOf(frontSprite));
                }
            }
            host = character;
            isHiding = false;
            Place();
        }

        public BattleCharacter GetHost() { return host; }

        public void Place()
        {
            if (!host)
                return;
            FindSprites();
            Sortable group = EffectMarkerVisual.SortingGroupOf(host);
            if (group)
            {
                Sortable back = SortableOf(backSprite), front = SortableOf(frontSprite);
                if (back)
                    group.AddChild(back, -1);
                if (front)
                    group.AddChild(front, 1);
            }
            Vector2 anchor = host.overlayAnchor;
            transform.position = host.transform.position + new Vector3(anchor.x, anchor.y - kBelowAnchor, 0f);
        }

        public IEnumerator Show()
        {
            if (!gameObject.activeSelf)
                gameObject.SetActive(true);
            SetLayersActive(true);
            PlayOnce(showSound);
            IEnumerator wait = PlayOnLayers(kShowClip);
            while (wait.MoveNext())
                yield return wait.Current;
        }

        // The picture goes but stays on its host, to be shown again.
        public IEnumerator Fade()
        {
            PlayOnce(endSound);
            IEnumerator wait = PlayOnLayers(kEndClip);
            while (wait.MoveNext())
                yield return wait.Current;
            SetLayersActive(false);
        }

        public IEnumerator Hide(bool ended)
        {
            if (isHiding)
                yield break;
            isHiding = true;
            PlayOnce(ended ? endSound : breakSound);
            IEnumerator wait = PlayOnLayers(ended ? kEndClip : kBreakClip);
            while (wait.MoveNext())
                yield return wait.Current;
            SetLayersActive(false);
            SetHost(null);
            ObjectPool.DespawnStatic(gameObject, false);
        }

        static Sortable SortableOf(sp2dBaseSprite sprite) { return sprite ? sprite.GetComponent<Sortable>() : null; }

        void SetLayersActive(bool active)
        {
            if (backAnimation)
                backAnimation.gameObject.SetActive(active);
            if (frontAnimation)
                frontAnimation.gameObject.SetActive(active);
        }

        static void PlayOnce(AudioClip clip)
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (clip && sounds)
                sounds.PlayClip(clip, 1f, false, 0f, 128, SoundManager.EffectsGroup);
        }

        IEnumerator PlayOnLayers(string clip)
        {
            if (backAnimation)
                backAnimation.Play(clip, true, true, false);
            if (frontAnimation)
                frontAnimation.Play(clip, true, true, false);
            CharacterAnimation back = backAnimation ? backAnimation.GetActiveAnimation() : null;
            CharacterAnimation front = frontAnimation ? frontAnimation.GetActiveAnimation() : null;
            while ((back && back.IsPlaying) || (front && front.IsPlaying))
                yield return null;
        }
    }
}
