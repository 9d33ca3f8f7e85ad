using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The shield enemy lowers its shield and throws it: at frame 26 of its attack clip the shield plays
    // at the enemy's strike position, leaves at its own frame 6 and flies for the rest of its clip to 2
    // below the target. At the blow an impact piece stands at the target's centre, turned by the user's
    // facing.
    public class ShieldThrowAction : BattleAction
    {
        public const string kProjectilePrefab = "ThrownShield";
        public const string kImpactPrefab = "ThrownShieldImpact";
        const int kThrowFrame = 26; // of the user's attack clip
        const int kLeaveFrame = 6;  // of the shield's own clip
        static readonly Vector3 kArrivalOffset = new Vector3(0f, -2f, 0f);
        static readonly Vector3 kImpactTurnRight = new Vector3(0f, 120f, -90f); // degrees
        static readonly Vector3 kImpactTurnLeft = new Vector3(0f, 210f, -90f);
        const float kEndWait = 0.5f;

        public AudioClip swingSound;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        protected CompositeAnimation projectile;
        protected GameObject impact;
        public float power = 1.0f;
        protected ShieldStanceBC shieldUser;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            shieldUser = user as ShieldStanceBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out targetMarker);
            projectile = SpawnPooled<CompositeAnimation>(kProjectilePrefab);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(shieldUser, "of the shield kind"))
                yield break;
            CompositeAnimation clip = UserClip(StrikeAction.kAttackClip);
            if (!clip || !projectile)
            {
                Debug.LogError("ShieldThrowAction " + name + ": needs the user's attack clip and a " + kProjectilePrefab);
                yield break;
            }
            shieldUser.SetStance(0);
            ClipLength(projectile);
            StartCue(kThrowFrame * clip.FrameDuration + kLeaveFrame * projectile.FrameDuration);
            CompositeAnimation attack = StartSwing(StrikeAction.kAttackClip, target, targetMarker, swingSound);
            while (attack && attack.IsPlaying && attack.currentFrame < kThrowFrame)
                yield return null;
            LaunchFrom(projectile, user.GetStrikePosition());
            while (projectile.IsPlaying && projectile.currentFrame < kLeaveFrame)
                yield return null;
            float flight = Mathf.Max(0, projectile.FrameCount - projectile.currentFrame) * projectile.FrameDuration;
            IEnumerator window = Flight(projectile.transform, target.transform.position + kArrivalOffset, flight,
                                        EaseKind.CubicIn, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            projectile.gameObject.SetActive(false);
            bool right = user.facingSource && user.facingSource.direction == Direction.Right;
            impact = SpawnImpact(kImpactPrefab, target.GetCenter());
            if (impact)
                impact.transform.eulerAngles = right ? kImpactTurnRight : kImpactTurnLeft;
            Attack(user, target, power, true, true);
            HideMarker(targetMarker);
            yield return new WaitForSeconds(kEndWait);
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
            GiveBack(ref impact);
        }

        public GameObject GetImpact() { return impact; }
    }
}
