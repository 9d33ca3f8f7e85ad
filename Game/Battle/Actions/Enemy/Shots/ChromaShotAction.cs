using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The colour shifter casts: at frame 47 of its cast clip a projectile leaves for the target's centre
    // and flies for 10 frames of that clip; the window closes as it arrives, and an unblocked blow stuns
    // for 2 turns at the chance.
    public class ChromaShotAction : BattleAction
    {
        public const string kCastClip = "Cast";
        public const string kProjectilePrefab = "ChromaShot";
        const int kReleaseFrame = 47;
        const int kFlightFrames = 10;

        public AudioClip swingSound;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        protected ChromaBC chromaUser;
        protected CompositeAnimation projectile;
        public float power = 1.0f;
        public float chance = 1.0f;
        public int turns = 2;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            chromaUser = user as ChromaBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out targetMarker);
            projectile = SpawnPooled<CompositeAnimation>(kProjectilePrefab);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(chromaUser, "of the colour-shifting kind"))
                yield break;
            CompositeAnimation clip = UserClip(kCastClip);
            if (!clip || !projectile)
            {
                Debug.LogError("ChromaShotAction " + name + ": needs the user's " + kCastClip + " clip and a " +
                               kProjectilePrefab);
                yield break;
            }
            float f = clip.FrameDuration;
            StartCue((kReleaseFrame + kFlightFrames) * f);
            CompositeAnimation cast = StartSwing(kCastClip, target, targetMarker, swingSound);
            while (cast && cast.IsPlaying && cast.currentFrame < kReleaseFrame)
                yield return null;
            LaunchFrom(projectile, user.GetCenter());
            IEnumerator window = Flight(projectile.transform, target.GetCenter(), kFlightFrames * f, EaseKind.Linear,
                                        target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            projectile.gameObject.SetActive(false);
            Attack(user, target, power, true, true);
            MaybeAddEffect(target, typeof(StunEffect), chance, turns);
            HideMarker(targetMarker);
            while (cast && cast.IsPlaying)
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
