using System.Collections;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // Takes the harmful status effects off every target, in battle and in the world, and waits while the
    // longest of their cleanse clips plays.
    public class CleanseItemAction : ItemAction
    {
        public const string kCleanseClip = "Cleanse";

        public override IEnumerator Perform() { return Run(Cleanse()); }

        IEnumerator Cleanse()
        {
            float longest = 0f;
            if (targets != null)
                foreach (BattleCharacter target in targets)
                {
                    if (!target)
                        continue;
                    target.RemoveStatusEffects(true);
                    longest = Mathf.Max(longest, PlayCleanseClip(target));
                }
            if (longest > 0f)
                yield return new WaitForSeconds(longest);
        }

        // The clip's length in seconds (its frames over its frame rate); 0 when the target has none.
        public static float PlayCleanseClip(BattleCharacter target)
        {
            TintableAnimationController look = target ? target.animation : null;
            CompClipEntry clip = look ? look.GetClip(kCleanseClip) : null;
            if (clip == null || !clip.animation)
                return 0f;
            look.Play(kCleanseClip, false, true, false);
            return clip.animation.Duration;
        }
    }
}
