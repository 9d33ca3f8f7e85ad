using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // What the enemy moves that throw one pooled projectile at their first target share: their common
    // fields in order, the projectile, star and marker taken in Begin and given back at the end, the check
    // of the user's clip, the projectile's launch and flight, and the hint lines of early and late taps.
    public abstract class PooledProjectileAction : BattleAction
    {
        public AudioClip throwSound;
        public float throwDelay; // seconds
        protected BattleCharacter target;
        protected CompositeAnimation projectile;
        protected TapStar tapStar;
        protected TargetMarker marker;
        public float power = 1.0f;

        protected abstract string ProjectilePrefab();

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            projectile = SpawnPooled<CompositeAnimation>(ProjectilePrefab());
            TakeStarAndMarker(out tapStar, out marker);
        }

        // The user's clip of the move with the projectile's timeline read, or null (logged) when either
        // is missing.
        protected CompositeAnimation ClipAndProjectile(string clipName)
        {
            CompositeAnimation clip = UserClip(clipName);
            if (!clip || !projectile)
            {
                Debug.LogError(GetType().Name + " " + name + ": needs the user's " + clipName + " clip and a pooled " +
                               ProjectilePrefab());
                return null;
            }
            ClipLength(projectile);
            return clip;
        }

        // Placed, switched on and played from its first frame.
        protected void Launch(Vector3 at)
        {
            LaunchFrom(projectile, at);
        }

        // Flies for the frames the projectile's clip has left, behind a window that closes as it arrives.
        protected IEnumerator FlyTo(Vector3 to, EaseKind ease)
        {
            float flight = Mathf.Max(0, projectile.FrameCount - projectile.currentFrame) * projectile.FrameDuration;
            return Flight(projectile.transform, to, flight, ease, target, tapStar);
        }

        protected void Strike()
        {
            Attack(user, target, power, true, true);
            HideMarker(marker);
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            GiveBack(ref projectile);
            GiveBack(ref tapStar);
            GiveBack(ref marker);
        }

        public CompositeAnimation GetProjectile() { return projectile; }
    }
}
