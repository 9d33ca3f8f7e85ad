using System.Collections;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The shield a shield move puts on a character: while the character carries it, plain hits on it deal
    // nothing and start the shield's reaction on the battle controller. The shield object arrives showing
    // its flight clip; handed over, it plays its appear clip, and each hit it takes plays its reaction
    // clip, both through the clip controller on the shield object's root (its own timeline rebuilds its
    // children, so the clips live on the root beside it).
    public class ShieldGuard : MonoBehaviour
    {
        public const string kAppearClip = "Appear";
        public const string kReactClip = "ShieldHit";
        public GameObject shieldObject;

        public void StartWith(GameObject shield)
        {
            shieldObject = shield;
            PlayShieldClip(kAppearClip);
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
            return clips;
        }
    }
}
