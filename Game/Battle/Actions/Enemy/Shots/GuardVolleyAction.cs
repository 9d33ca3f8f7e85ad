using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The guarding enemy hurls a copy of its weapon, pooled under its own name followed by "Weapon" (its
    // own name alone is the pool's entry for the enemy itself, which spawns it): at frame 23 of its clip
    // (the guard clip while the guard is up) the weapon flies to the target at flightSpeed, and the
    // window closes as it arrives. An impact piece, turned at random, stands where it hits; while
    // lowersDefense is set an unblocked blow lowers the target's defense at the chance.
    public class GuardVolleyAction : BattleAction
    {
        public const string kImpactPrefab = "GuardVolleyImpact";
        public const string kWeaponSuffix = "Weapon";
        const int kThrowFrame = 23;
        const float kEndWait = 0.5f;

        public AudioClip swingSound;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        protected GuardBC guardUser;
        protected CompositeAnimation weapon;
        protected GameObject impact;
        public float power = 1.0f;
        public bool lowersDefense;
        public float chance = 1.0f;
        public int turns = 3;
        public float flightSpeed = 400.0f; // world units per second
        // The impact's random turn lies between these fractions of a full turn.
        public float impactTurnMin = -0.5f;
        public float impactTurnMax = 0.4f;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            guardUser = user as GuardBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out targetMarker);
            weapon = user ? SpawnPooled<CompositeAnimation>(user.gameObject.name + kWeaponSuffix) : null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(guardUser, "of the guard kind"))
                yield break;
            string clipName = guardUser.guardUp ? GuardShotAction.kGuardAttackClip : StrikeAction.kAttackClip;
            CompositeAnimation clip = UserClip(clipName);
            if (!clip || !weapon)
            {
                Debug.LogError("GuardVolleyAction " + name + ": needs the " + clipName +
                               " clip and a weapon pooled under the name " + user.gameObject.name +
                               kWeaponSuffix);
                yield break;
            }
            Vector3 from = user.transform.position;
            Vector3 to = target.GetCenter();
            float flight = flightSpeed > 0f ? Vector3.Distance(from, to) / flightSpeed : 0f;
            StartCue(kThrowFrame * clip.FrameDuration + flight);
            CompositeAnimation attack = StartSwing(clipName, target, targetMarker, swingSound);
            while (attack && attack.IsPlaying && attack.currentFrame < kThrowFrame)
                yield return null;
            LaunchFrom(weapon, user.transform.position);
            IEnumerator window = Flight(weapon.transform, to, flight, EaseKind.Linear, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            weapon.gameObject.SetActive(false);
            Attack(user, target, power, true, true);
            impact = SpawnImpact(kImpactPrefab, to);
            if (impact)
                impact.transform.eulerAngles =
                    new Vector3(0f, 0f, NorvoEngine.Random.Range(impactTurnMin, impactTurnMax) * 360f);
            if (lowersDefense)
                MaybeAddEffect(target, typeof(DefenseDownEffect), chance, turns);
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
            GiveBack(ref weapon);
            GiveBack(ref impact);
        }
    }
}
