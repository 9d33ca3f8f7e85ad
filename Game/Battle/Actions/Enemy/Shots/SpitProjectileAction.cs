using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The spitting enemy (the shield kind, back in stance 0 first) spits a pooled projectile at its first
    // target: it appears at the user's strike position at frame 26 of the spit clip and flies from its own
    // frame 6 (ease 7) for the frames its clip has left to 2 below the target, behind a window that closes
    // as it arrives. The impact stands where the target's centre was at take-off, turned by the user's
    // facing; the move ends half a second after the blow.
    public class SpitProjectileAction : PooledProjectileAction
    {
        public const string kSpitClip = "Spit";
        public const string kProjectilePrefab = "SpitProjectile";
        public const string kImpactPrefab = "SpitImpact";
        const int kAppearFrame = 26; // of the user's spit clip
        const int kFlightFrame = 6;  // of the projectile's own clip
        static readonly Vector3 kArrivalOffset = new Vector3(0f, -2f, 0f);
        static readonly Vector3 kImpactTurnRight = new Vector3(0f, 120f, -90f); // degrees
        static readonly Vector3 kImpactTurnLeft = new Vector3(0f, 210f, -90f);
        const float kEndWait = 0.5f; // seconds

        protected ShieldStanceBC enemy;
        protected GameObject impact;

        protected override string ProjectilePrefab() { return kProjectilePrefab; }

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            enemy = user as ShieldStanceBC;
            ObjectPool pool = ObjectPool.GetInstance();
            impact = pool ? pool.Spawn(kImpactPrefab, false, Vector3.zero, false) : null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(enemy, "of the shield kind"))
                yield break;
            CompositeAnimation clip = ClipAndProjectile(kSpitClip);
            if (!clip)
                yield break;
            float f = projectile.FrameDuration;
            StartCue(kAppearFrame * clip.FrameDuration + kFlightFrame * f +
                     f * (projectile.FrameCount - kFlightFrame));
            ShowMarker(marker, target);
            enemy.SetStance(0);
            user.animation.Play(kSpitClip, false, true, false);
            CompositeAnimation spitting = user.animation.GetActiveAnimation();
            PlaySoundAfter(throwSound, throwDelay);
            IEnumerator wait = WaitForFrame(spitting, kAppearFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            Launch(user.GetStrikePosition());
            wait = WaitForFrame(projectile, kFlightFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            Vector3 impactPoint = target.GetCenter();
            IEnumerator window = FlyTo(target.transform.position + kArrivalOffset, EaseKind.CubicIn);
            while (window.MoveNext())
                yield return window.Current;
            projectile.gameObject.SetActive(false);
            ShowImpact(impactPoint);
            Strike();
            yield return new WaitForSeconds(kEndWait);
        }

        void ShowImpact(Vector3 point)
        {
            if (!impact)
                return;
            bool right = user.facingSource && user.facingSource.direction == Direction.Right;
            impact.transform.position = point;
            impact.transform.eulerAngles = right ? kImpactTurnRight : kImpactTurnLeft;
            impact.SetActive(true);
        }

        protected override void OnFinish()
        {
            base.OnFinish();
            GiveBack(ref impact);
        }

        public GameObject GetImpact() { return impact; }
    }
}
