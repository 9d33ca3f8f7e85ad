using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // An enemy winds up and sends a dash of itself at the target: at dashFrame of the wind-up clip a
    // pooled dash object takes the user's facing, appears 20 units behind the user's strike position and
    // flies, playing its dash clip at 1.5 times its speed, to 5 below the target. The window closes as
    // the flight arrives; the blow lands as the dash clip ends and the hit clip starts.
    public class DashStrikeAction : BattleAction
    {
        public const string kWindUpClip = "WindUp";
        public const string kDashClip = "Dash";
        public const string kHitClip = "Hit";
        public const string kDashPrefab = "DashStrikeDash";
        const float kDashSpeed = 1.5f;
        const float kBehind = -20f; // along the dash object's facing
        static readonly Vector3 kArrivalOffset = new Vector3(0f, -5f, 0f);

        public AudioClip swingSound;
        public AudioClip secondSound;
        public float swingDelay, secondDelay; // seconds
        public int dashFrame; // of the wind-up clip
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        protected CompAnimationController dashObject;
        protected CharacterFacing dashFacing;
        public float power = 1.0f;
        LevelLayout registeredIn;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out targetMarker);
            dashObject = SpawnPooled<CompAnimationController>(kDashPrefab);
            dashFacing = dashObject ? dashObject.GetComponent<CharacterFacing>() : null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a wind-up clip"))
                yield break;
            CompositeAnimation windUp = UserClip(kWindUpClip);
            // A pooled object that was never active has not built its clip table yet.
            if (dashObject && !dashObject.HasClip(kDashClip))
                dashObject.BuildClipTable();
            CompClipEntry dash = dashObject ? dashObject.GetClip(kDashClip) : null;
            if (!windUp || dash == null || !dash.animation)
            {
                Debug.LogError("DashStrikeAction " + name + ": needs the user's " + kWindUpClip + " clip and a " +
                               kDashPrefab + " with a " + kDashClip + " clip");
                yield break;
            }
            float flight = ClipLength(dash.animation) / kDashSpeed;
            StartCue(dashFrame * windUp.FrameDuration + flight);
            ShowMarker(targetMarker, target);
            user.animation.Play(kWindUpClip, false, true, false);
            PlaySoundAfter(swingSound, swingDelay);
            CompositeAnimation windingUp = user.animation.GetActiveAnimation();
            while (windingUp && windingUp.IsPlaying && windingUp.currentFrame < dashFrame)
                yield return null;

            if (dashFacing)
                dashFacing.SetFacing(user.facingSource ? user.facingSource.direction : Direction.Right);
            float along = dashFacing ? dashFacing.facingVector.x : 1f;
            dashObject.transform.position = user.GetStrikePosition() + new Vector3(along * kBehind, 0f, 0f);
            dashObject.gameObject.SetActive(true);
            Register();
            dashObject.SetRepeat(false); // the clips play once: the blow waits for the dash's end
            dashObject.Play(kDashClip, true, true, false);
            CompositeAnimation dashing = Playing(dashObject);
            if (dashing)
                dashing.SetSpeed(kDashSpeed);
            IEnumerator window = Flight(dashObject.transform, target.transform.position + kArrivalOffset, flight,
                                        EaseKind.Linear, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            while (dashing && dashing.IsPlaying)
                yield return null;
            if (dashing)
                dashing.SetSpeed(1f);
            if (dashObject.HasClip(kHitClip))
                dashObject.Play(kHitClip, true, true, false);
            Attack(user, target, power, true, true);
            HideMarker(targetMarker);
            PlaySoundAfter(secondSound, secondDelay);
            CompositeAnimation hitting = dashObject.HasClip(kHitClip) ? Playing(dashObject) : null;
            while ((hitting && hitting.IsPlaying) || (windingUp && windingUp.IsPlaying))
                yield return null;
            dashObject.gameObject.SetActive(false);
            user.animation.PlayDefault(true);
        }

        static CompositeAnimation Playing(CompAnimationController animation)
        {
            return animation.CurrentClip != null ? animation.CurrentClip.animation : null;
        }

        // The dash object is drawn in depth order with the fighters while it flies.
        void Register()
        {
            LevelLayout layout = controller ? controller.CombatantRegistry : null;
            var helper = dashObject.GetComponent<CharacterAnimationHelper>();
            if (!layout || !helper || layout.combatantRegistry.Contains(helper))
                return;
            layout.combatantRegistry.Add(helper);
            registeredIn = layout;
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            if (registeredIn && dashObject)
                registeredIn.combatantRegistry.Remove(dashObject.GetComponent<CharacterAnimationHelper>());
            registeredIn = null;
            if (dashObject)
                dashObject.SetRepeat(true);
            GiveBack(ref tapStar);
            GiveBack(ref targetMarker);
            GiveBack(ref dashObject);
            dashFacing = null;
        }

        public CompAnimationController GetDashObject() { return dashObject; }
    }
}
