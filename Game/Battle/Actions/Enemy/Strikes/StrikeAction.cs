using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An enemy runs up to its first target, strikes at hitFrame of its attack clip and runs back. A tap in
    // the window that closes with the blow blocks it; the cue sounds strikeCueLead before the blow.
    // Subclasses react to the clip's frames through OnAttackFrame.
    public class StrikeAction : BattleAction
    {
        public const string kAttackClip = "Attack";

        public AudioClip swingSound;
        protected BattleCharacter target;
        protected CharacterAnimation attackAnimation;
        protected TapStar tapStar;
        public float power = 1.0f;
        public int hitFrame;
        protected Vector3 homePosition;
        protected int savedDirection;
        protected bool blowLanded;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            tapStar = SpawnPooled<TapStar>(kTapStarPrefab);
            homePosition = user ? user.transform.position : Vector3.zero;
            savedDirection = user && user.facingSource ? (int)user.facingSource.direction : 0;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with an attack clip"))
                yield break;
            CompositeAnimation clip = UserClip(kAttackClip);
            if (!clip)
            {
                Debug.LogError(GetType().Name + " " + name + ": the user has no " + kAttackClip + " clip");
                yield break;
            }
            user.animation.SetRepeat(false);
            blowLanded = false;
            Vector3 strikePosition = StrikePosition();
            float travel = user.movement ? user.movement.GetTravelTime(strikePosition) : 0f;
            float blowTime = hitFrame * clip.FrameDuration;
            StartCue(travel + blowTime);
            yield return RunTo(strikePosition);
            PlaySound(swingSound);
            user.animation.Play(kAttackClip, false, true, false);
            attackAnimation = user.animation.GetActiveAnimation();
            if (attackAnimation)
            {
                IEnumerator blow = FramedBlow(attackAnimation, blowTime, target, tapStar, OnAttackFrame);
                while (blow.MoveNext())
                    yield return blow.Current;
            }
            yield return ReturnHome();
            if (user.facingSource)
                user.facingSource.SetFacing((Direction)savedDirection);
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(false);
        }

        protected Coroutine RunTo(Vector3 position)
        {
            if (user.movement)
                return controller.StartCoroutine(user.movement.MoveTo(position));
            user.transform.position = position;
            return null;
        }

        protected virtual Vector3 StrikePosition() { return target.GetStrikePosition(); }

        protected virtual Coroutine ReturnHome() { return RunTo(homePosition); }

        // A long frame may step over hitFrame: the blow lands once, on the first frame at or past it.
        protected virtual void OnAttackFrame(int frame)
        {
            if (blowLanded || frame < hitFrame)
                return;
            blowLanded = true;
            BeforeBlow();
            Attack(user, target, power, true, true);
            // The clip's clock decides: the window ends with the blow, whatever its countdown says.
            ExpireTapWindow();
            AfterBlow();
        }

        protected virtual void BeforeBlow() {}
        protected virtual void AfterBlow() {}

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            if (attackAnimation)
                attackAnimation.FrameChanged -= OnAttackFrame;
            attackAnimation = null;
            DespawnPooled(tapStar);
            tapStar = null;
        }

        public BattleCharacter GetTarget() { return target; }
        public TapStar GetTapStar() { return tapStar; }
    }
}
