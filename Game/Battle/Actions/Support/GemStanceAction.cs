using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The gem enemy takes its second form: the form clip with the form's idle queued behind it, then a
    // short pause. Opens no window and touches no target.
    public class GemStanceAction : BattleAction
    {
        public const string kFormClip = KindClips.kFormEnter;
        public const string kHoldClip = KindClips.kFormIdle;
        const float kAfterForm = 0.25f; // seconds

        public AudioClip formSound;
        protected FormBC gem;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            gem = user as FormBC;
        }

        public override IEnumerator Perform()
        {
            if (!CheckUser(gem && gem.animation && gem.animation.HasClip(kFormClip), "of the two-form kind, with a form clip"))
                yield break;
            gem.SetForm(true, false);
            gem.animation.Play(kFormClip, true, true, false);
            CharacterAnimation clip = gem.animation.GetActiveAnimation();
            if (gem.animation.HasClip(kHoldClip))
                gem.animation.PlayQueued(kHoldClip, false, false);
            PlaySound(formSound);
            yield return StartCoroutine(WaitWhilePlaying(clip));
            yield return new WaitForSeconds(kAfterForm);
        }
    }
}
