using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An enemy shoots an object from above its hand at frame 41 of its attack clip; the object flies for
    // the rest of its own clip to the target's centre, and an unblocked blow always stuns for 2 turns.
    public class StunShotAction : BattleAction
    {
        public const string kProjectilePrefab = "StunShot";
        static readonly Vector3 kStartOffset = new Vector3(43f, 54f, 0f); // x along the user's facing
        const int kReleaseFrame = 41;
        const int kStunTurns = 2;

        public AudioClip swingSound;
        public AudioClip impactSound;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        protected CompositeAnimation projectile;
        public float power = 1.0f;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out targetMarker);
            projectile = SpawnPooled<CompositeAnimation>(kProjectilePrefab);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with an attack clip"))
                yield break;
            CompositeAnimation clip = UserClip(StrikeAction.kAttackClip);
            if (!clip || !projectile)
            {
                Debug.LogError("StunShotAction " + name + ": needs the user's attack clip and a projectile");
                yield break;
            }
            StartCue(kReleaseFrame * clip.FrameDuration);
            CompositeAnimation attack = StartSwing(StrikeAction.kAttackClip, target, targetMarker, swingSound);
            float facing = user.facingSource ? user.facingSource.GetFacingVector().x : 1f;
            projectile.transform.position =
                user.transform.position + new Vector3(kStartOffset.x * facing, kStartOffset.y, kStartOffset.z);
            projectile.gameObject.SetActive(true);
            projectile.PlayFromFrame(0);
            while (attack && attack.IsPlaying && attack.currentFrame < kReleaseFrame)
                yield return null;
            float flight = Mathf.Max(0, projectile.FrameCount - 1 - projectile.currentFrame) * projectile.FrameDuration;
            IEnumerator window = Flight(projectile.transform, target.GetCenter(), flight, EaseKind.SineIn, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            projectile.gameObject.SetActive(false);
            StunBlow(target, power, impactSound, kStunTurns);
            HideMarker(targetMarker);
            while (attack && attack.IsPlaying)
                yield return null;
            user.animation.PlayDefault(true);
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            GiveBack(ref tapStar);
            GiveBack(ref targetMarker);
            GiveBack(ref projectile);
        }
    }
}
