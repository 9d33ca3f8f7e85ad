using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The guarding enemy's shot. With its guard up it aims, fires a projectile that flies for the length
    // of the projectile's clip and lands a defended blow with an impact; with its guard down it only
    // plays its clip under the camera move: no cue, no window, no blow.
    public class GuardShotAction : BattleAction
    {
        public const string kGuardAttackClip = "GuardAttack";
        public const string kProjectilePrefab = "GuardShot";
        public const string kImpactPrefab = "GuardShotImpact";
        static readonly Vector3 kCameraOffset = new Vector3(0f, 50f, 0f);
        const float kCameraZoom = 0.9f;
        const float kCameraSeconds = 1.6f;
        const float kCameraBackSeconds = 0.5f, kCameraBackDelay = 0.25f;
        const float kEndWait = 1f;

        public AudioClip swingSound;
        public AudioClip openSwingSound;
        protected GuardBC guardUser;
        protected BattleCharacter target;
        protected CompositeAnimation projectileAnimation;
        protected CompositeAnimation impactAnimation;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        public float power = 1.0f;
        public int aimFrame = 3;
        public int fireFrame = 31;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            guardUser = user as GuardBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            projectileAnimation = SpawnPooled<CompositeAnimation>(kProjectilePrefab);
            impactAnimation = SpawnPooled<CompositeAnimation>(kImpactPrefab);
            TakeStarAndMarker(out tapStar, out targetMarker);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(guardUser, "of the guard kind"))
                yield break;
            bool guarded = guardUser.guardUp;
            string clipName = guarded ? kGuardAttackClip : StrikeAction.kAttackClip;
            CompositeAnimation clip = UserClip(clipName);
            if (!clip || (guarded && !projectileAnimation))
            {
                Debug.LogError("GuardShotAction " + name + ": needs the " + clipName + " clip and a projectile");
                yield break;
            }
            if (guarded)
                StartCue(fireFrame * clip.FrameDuration + ClipLength(projectileAnimation));
            if (targetMarker)
            {
                targetMarker.transform.position = target.transform.position;
                targetMarker.Show();
            }
            MoveRigOver(target, kCameraOffset, kCameraZoom, kCameraSeconds, EaseKind.SineInOut);
            user.animation.Play(clipName, false, true, false);
            CompositeAnimation attack = user.animation.GetActiveAnimation();
            while (attack && attack.IsPlaying && attack.currentFrame < aimFrame)
                yield return null;
            PlaySound(guarded ? swingSound : openSwingSound);
            while (attack && attack.IsPlaying && attack.currentFrame < fireFrame)
                yield return null;
            if (guarded)
            {
                yield return controller.StartCoroutine(Shot());
            }
            else
            {
                MoveRigBack(kCameraBackSeconds, EaseKind.SineOut, kCameraBackDelay);
                HideMarker(targetMarker);
            }
            yield return new WaitForSeconds(kEndWait);
            DespawnPooled(projectileAnimation);
            DespawnPooled(impactAnimation);
            projectileAnimation = impactAnimation = null;
        }

        IEnumerator Shot()
        {
            Transform shot = projectileAnimation.transform;
            shot.position = user.transform.position;
            SetOrder(projectileAnimation, SortingOrderOf(user) - 1);
            projectileAnimation.gameObject.SetActive(true);
            projectileAnimation.PlayFromFrame(0);
            IEnumerator window = Flight(shot, target.transform.position, ClipLength(projectileAnimation), EaseKind.Linear,
                                        target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            while (projectileAnimation.IsPlaying)
                yield return null;
            projectileAnimation.gameObject.SetActive(false);
            if (impactAnimation)
            {
                impactAnimation.transform.position = shot.position;
                SetOrder(impactAnimation, SortingOrderOf(target) + 1);
                impactAnimation.gameObject.SetActive(true);
                impactAnimation.PlayFromFrame(0);
            }
            Attack(user, target, power, true, true);
            MoveRigBack(kCameraBackSeconds, EaseKind.SineOut, kCameraBackDelay);
            HideMarker(targetMarker);
            while (impactAnimation && impactAnimation.IsPlaying)
                yield return null;
        }

        static int SortingOrderOf(BattleCharacter character)
        {
            return character.animation ? character.animation.GetSortingOrder() : 0;
        }

        static void SetOrder(CompositeAnimation animation, int order)
        {
            var character = animation as CharacterAnimation;
            if (character)
                character.SetSortingOrder(order);
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            DespawnPooled(projectileAnimation);
            DespawnPooled(impactAnimation);
            DespawnPooled(tapStar);
            DespawnPooled(targetMarker);
            projectileAnimation = impactAnimation = null;
            tapStar = null;
            targetMarker = null;
        }

        public TapStar GetTapStar() { return tapStar; }
    }
}
