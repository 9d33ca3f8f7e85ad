using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An enemy throws an object pooled under its own name: the object plays its clip at the user, leaves
    // at launchFrame and flies for the rest of its clip to 2 below the target; an unblocked blow always
    // stuns for 2 turns.
    public class StunThrowAction : BattleAction
    {
        static readonly Vector3 kArrivalOffset = new Vector3(0f, -2f, 0f);
        const int kCueFrames = 9;
        const int kStunTurns = 2;

        public AudioClip swingSound;
        public AudioClip impactSound;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        protected CompositeAnimation projectile;
        public float power = 1.0f;
        public int launchFrame;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out targetMarker);
            projectile = user ? SpawnPooled<CompositeAnimation>(user.gameObject.name) : null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a thrown object pooled under its name"))
                yield break;
            if (!projectile)
            {
                Debug.LogError("StunThrowAction " + name + ": the pool holds no object named " + user.gameObject.name);
                yield break;
            }
            ClipLength(projectile);
            StartCue(kCueFrames * projectile.FrameDuration);
            ShowMarker(targetMarker, target);
            PlaySound(swingSound);
            projectile.transform.position = user.transform.position;
            var thrown = projectile as CharacterAnimation;
            if (thrown && user.animation)
                thrown.SetSortingOrder(user.animation.GetSortingOrder());
            // The thrown object's clip is drawn for a thrower facing left.
            if (thrown)
                thrown.SetFacingFlipped(user.facingSource && user.facingSource.direction == Direction.Right);
            projectile.gameObject.SetActive(true);
            projectile.PlayFromFrame(0);
            while (projectile.IsPlaying && projectile.currentFrame < launchFrame)
                yield return null;
            float flight = Mathf.Max(0, projectile.FrameCount - projectile.currentFrame) * projectile.FrameDuration;
            IEnumerator window = Flight(projectile.transform, target.transform.position + kArrivalOffset, flight,
                                        EaseKind.Linear, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            projectile.gameObject.SetActive(false);
            StunBlow(target, power, impactSound, kStunTurns);
            HideMarker(targetMarker);
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            GiveBack(ref tapStar);
            GiveBack(ref targetMarker);
            var thrown = projectile as CharacterAnimation;
            if (thrown)
                thrown.SetFacingFlipped(false);
            GiveBack(ref projectile);
        }
    }
}
