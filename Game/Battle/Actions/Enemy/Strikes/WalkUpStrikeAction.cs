using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The toggling enemy walks to 5 below its first target, strikes at hitFrame of its attack clip, walks
    // back to face as before and leaves its toggled stance, waited for. A blow sooner into the clip than a
    // whole window (hitFrame x frame time <= TapWindowLength) opens its full window before the clip
    // starts, so that the blow falls as the window ends.
    public class WalkUpStrikeAction : StrikeAction
    {
        static readonly Vector3 kStrikeOffset = new Vector3(0f, -5f, 0f);

        protected ToggleBC enemy;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            enemy = user as ToggleBC;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(enemy, "of the toggling kind"))
                yield break;
            CompositeAnimation clip = UserClip(kAttackClip);
            if (!clip)
            {
                Debug.LogError("WalkUpStrikeAction " + name + ": the user has no " + kAttackClip + " clip");
                yield break;
            }
            blowLanded = false;
            homePosition = user.transform.position;
            savedDirection = user.facingSource ? (int)user.facingSource.direction : 0;
            Vector3 strikePosition = target.transform.position + kStrikeOffset;
            float travel = user.movement ? user.movement.GetTravelTime(strikePosition) : 0f;
            float blowTime = hitFrame * clip.FrameDuration;
            StartCue(travel + blowTime);
            if (user.movement)
                yield return StartCoroutine(user.movement.MoveTo(strikePosition));
            else
                user.transform.position = strikePosition;

            bool early = blowTime <= TapWindowLength;
            if (early)
            {
                OpenTapWindow(TapWindowLength, true);
                if (windowOpen && tapStar)
                    tapStar.Show(target, TapWindowLength, this, TapStarType.Block);
                yield return new WaitForSeconds(TapWindowLength - blowTime);
            }
            PlaySound(swingSound);
            user.animation.Play(kAttackClip, false, true, false);
            attackAnimation = user.animation.GetActiveAnimation();
            if (attackAnimation)
            {
                attackAnimation.FrameChanged += OnAttackFrame;
                if (attackAnimation.currentFrame >= hitFrame)
                    OnAttackFrame(attackAnimation.currentFrame); // a blow on the clip's first frame
                if (!early)
                {
                    IEnumerator window = ClipWindow(attackAnimation, blowTime, target, tapStar);
                    while (window.MoveNext())
                        yield return window.Current;
                }
                while (attackAnimation.IsPlaying)
                    yield return null;
                attackAnimation.FrameChanged -= OnAttackFrame;
            }
            if (user.movement)
                yield return StartCoroutine(user.movement.MoveToAndFace(homePosition, (Direction)savedDirection));
            else
            {
                user.transform.position = homePosition;
                if (user.facingSource)
                    user.facingSource.SetFacing((Direction)savedDirection);
            }
            enemy.StartToggleOff();
            yield return StartCoroutine(enemy.WaitSpecialRoutine());
        }

        public ToggleBC GetEnemy() { return enemy; }
    }
}
