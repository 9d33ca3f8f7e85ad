using System.Collections;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The shield a shield move puts on a character: while the character carries it, plain hits on it deal
    // nothing and start the shield's reaction on the battle controller. The shield object arrives showing
    // its flight clip; handed over, it plays its appear clip, and each hit it takes plays its reaction
    // clip, both through the clip controller on the shield object's root (the clips live on the root
    // beside a timeline of its own, or each on a child of its own).
    //
    // A shield another character sent lasts while its sender stands: it goes back to the pool and the
    // guard leaves the carrier when the sender or the carrier falls or leaves the battle, so no battle
    // is left with a carrier nothing can hurt and no pooled carrier brings it into the next one.
    public class ShieldGuard : MonoBehaviour
    {
        public const string kAppearClip = "Appear";
        public const string kReactClip = "ShieldHit";
        public GameObject shieldObject;
        BattleCharacter sender;
        BattleCharacter carrier;

        public void StartWith(GameObject shield)
        {
            shieldObject = shield;
            PlayShieldClip(kAppearClip);
        }

        // A second shield sent to the carrier takes the place of the first, which goes back to the pool.
        public void StartWith(GameObject shield, BattleCharacter from)
        {
            if (shieldObject && shieldObject != shield)
                ObjectPool.DespawnStatic(shieldObject, false);
            StartWith(shield);
            Unsubscribe();
            sender = from;
            carrier = GetComponent<BattleCharacter>();
            if (sender)
            {
                sender.Defeated += OnHolderGone;
                sender.Removed += OnHolderGone;
            }
            if (carrier)
            {
                carrier.Defeated += OnHolderGone;
                carrier.Removed += OnHolderGone;
            }
        }

        public BattleCharacter GetSender() { return sender; }

        // The sent shield goes back to the pool and the carrier is open to hits again.
        public void Dismiss()
        {
            Unsubscribe();
            if (shieldObject)
                ObjectPool.DespawnStatic(shieldObject, false);
            shieldObject = null;
            Destroy(this);
        }

        void OnHolderGone(BattleCharacter character) { Dismiss(); }

        void OnDisable()
        {
            if (!ReferenceEquals(sender, null))
                Dismiss();
        }

        void Unsubscribe()
        {
            if (!ReferenceEquals(sender, null))
            {
                sender.Defeated -= OnHolderGone;
                sender.Removed -= OnHolderGone;
            }
            if (!ReferenceEquals(carrier, null))
            {
                carrier.Defeated -= OnHolderGone;
                carrier.Removed -= OnHolderGone;
            }
            sender = null;
            carrier = null;
        }

        public virtual IEnumerator ReactionSequence()
        {
            CompAnimationController clips = PlayShieldClip(kReactClip);
            while (clips && clips.IsPlayingClip(kReactClip))
                yield return null;
        }

        // The shield's clip controller once it plays the clip; null for a shield without one or without
        // that clip (it then keeps showing what it shows).
        CompAnimationController PlayShieldClip(string clipName)
        {
            CompAnimationController clips = shieldObject ? shieldObject.GetComponent<CompAnimationController>() : null;
            if (!clips || !clips.HasClip(clipName))
                return null;
            clips.Play(clipName, true, true, true);
            // A clip of a child of its own is drawn where the flight was: at its carrier's order.
            var drawn = clips.GetClip(clipName).animation as CharacterAnimation;
            BattleCharacter on = GetComponent<BattleCharacter>();
            if (drawn && drawn.gameObject != shieldObject && on && on.animation)
                drawn.SetSortingOrder(on.animation.GetSortingOrder());
            return clips;
        }
    }
}
