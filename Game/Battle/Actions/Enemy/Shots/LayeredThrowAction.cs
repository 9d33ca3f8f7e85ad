using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // A part of the three-part boss plays its move B and throws a spinning projectile at the target's
    // centre; the flight takes the distance over flightSpeed, and the window closes as it arrives.
    public class LayeredThrowAction : BattleAction
    {
        public const string kProjectilePrefab = "LayeredThrowShot";
        const float kDegreesPerRadian = 57.29578f;

        public AudioClip swingSound;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        protected LayeredBC layeredUser;
        protected CompositeAnimation projectile;
        public float power = 1.0f;
        public float flightSpeed = 100.0f; // world units per second

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            layeredUser = user as LayeredBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out targetMarker);
            projectile = SpawnPooled<CompositeAnimation>(kProjectilePrefab);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(layeredUser, "of the layered part kind"))
                yield break;
            if (!projectile)
            {
                Debug.LogError("LayeredThrowAction " + name + ": the pool holds no " + kProjectilePrefab);
                yield break;
            }
            Vector3 from = user.GetCenter();
            Vector3 to = target.GetCenter();
            float flight = flightSpeed > 0f ? Vector3.Distance(from, to) / flightSpeed : 0f;
            StartCue(flight);
            ShowMarker(targetMarker, target);
            layeredUser.StartMoveB();
            PlaySound(swingSound);
            LaunchFrom(projectile, from);
            float angle = Mathf.Atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
            Lerpwork.To(projectile.transform, flight,
                        new LerpworkParams().Prop("eulerAngles", new Vector3(0f, 0f, angle)).Ease(EaseKind.SineInOut));
            IEnumerator window = Flight(projectile.transform, to, flight, EaseKind.Linear, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            projectile.gameObject.SetActive(false);
            Attack(user, target, power, true, true);
            HideMarker(targetMarker);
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
