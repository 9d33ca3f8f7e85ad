using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's aimed launch: the player drags an aim arc and lets go; the user launches a shot
    // along the released angle that hits every enemy it passes over once (untargetable ones are exempt).
    // The sequence runs on the battle controller; it opens no tap window.
    public class AimedLaunchAction : BattleAction
    {
        public const string kLauncherPrefab = "Launcher";
        public const string kAimArcPrefab = "AimArc";
        public const string kShotPrefab = "LaunchShot";
        public const string kDrawClip = "Draw";
        public const string kAimClip = "Aim";
        public const float kArcOpening = 22.5f;  // degrees the arc opens at
        public const float kShotReach = 568f;     // units
        public const float kShotSpeed = 1200f;    // units per second
        public const int kShotFrame = 6;          // the user's frame that lets the shot go
        static readonly Vector3 kArcAboveLauncher = new Vector3(0f, 20f, 0f);
        const float kDegreesPerRadian = 57.29578f;

        public AudioClip attackSound, releaseSound, launchSound;
        public CharacterAnimation launcher;
        public AimArc aimArc;
        public GameObject unusedReference;
        public float power = 2.75f;
        public Vector3 launcherOffset = new Vector3(-1.5f, 16.25f, 0f);
        public Vector3 shotRotation = new Vector3(0f, 0f, 23f);
        public Vector3 shotPosition = new Vector3(116f, 66f, 0f);
        // The released angle in degrees, as the shot flies (0 = +x, counter-clockwise).
        public float launchAngle;

        // Strikes c unless it is exempt; a character the shot knocks out is taken out of the battle's way.
        public void OnShotHit(BattleCharacter c)
        {
            if (!c || !c.IsTargetable())
                return;
            Attack(user, c, power, false, false);
        }

        public override IEnumerator Perform()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            if (!user || !user.animation || !pool)
            {
                Debug.LogError(GetType().Name + " " + name + ": needs a user with clips and an object pool");
                yield break;
            }
            TintableAnimationController animation = user.animation;
            Collider2D body = animation.GetComponent<Collider2D>();
            if (body)
                body.enabled = false;
            if (animation.HasClip(kDrawClip))
            {
                animation.Play(kDrawClip, true, false, false);
                while (animation.IsPlayingClip(kDrawClip))
                    yield return null;
            }
            if (animation.HasClip(kAimClip))
            {
                animation.Play(kAimClip, true, false, false);
                animation.StopCurrent();
            }
            bool flipped = animation.IsFacingFlipped();
            launcher = pool.SpawnAs<CharacterAnimation>(kLauncherPrefab, false);
            if (launcher)
            {
                launcher.SetFacingFlipped(flipped);
                launcherOffset.x = flipped ? 1.5f : -1.5f;
                launcher.transform.position = user.transform.position + launcherOffset;
                launcher.gameObject.SetActive(true);
                launcher.SetSortingOrder(animation.GetSortingOrder());
            }
            Transform launchFrom = launcher ? launcher.transform : user.transform;
            aimArc = pool.SpawnAs<AimArc>(kAimArcPrefab, false);
            if (!aimArc)
            {
                Debug.LogError(GetType().Name + ": the object pool has no " + kAimArcPrefab);
                Restore(animation, body);
                yield break;
            }
            aimArc.transform.position = launchFrom.position + kArcAboveLauncher;
            aimArc.SetFacingFlipped(flipped);
            if (aimArc.controller)
                aimArc.controller.SetSortingOrder(animation.GetSortingOrder());
            PlaySound(attackSound);
            yield return StartCoroutine(aimArc.Run(kArcOpening));
            while (!aimArc.released)
            {
                if (launcher)
                {
                    Vector3 euler = launcher.transform.eulerAngles;
                    launcher.transform.rotation = Quaternion.Euler(euler.x, euler.y, -aimArc.angle);
                }
                yield return null;
            }
            Vector3 tip = aimArc.GetTip().position;
            Vector3 pivot = aimArc.pivot ? aimArc.pivot.position : launchFrom.position;
            launchAngle = Mathf.Atan2(tip.y - pivot.y, tip.x - pivot.x) * kDegreesPerRadian;
            animation.Restart();
            if (launcher)
                launcher.GotoFrame(0);
            PlaySound(releaseSound);
            PlaySound(launchSound);
            while (animation.CurrentClip != null && animation.CurrentClip.animation &&
                   animation.CurrentClip.animation.currentFrame < kShotFrame && animation.CurrentClip.animation.IsPlaying)
                yield return null;
            aimArc.transform.localScale = Vector3.one;
            aimArc.SetFacingFlipped(false);
            aimArc.GetTip().localRotation = Quaternion.identity;
            ObjectPool.DespawnStatic(aimArc.gameObject, false);

            VessaSpear shot = pool.SpawnAs<VessaSpear>(kShotPrefab, false);
            if (shot)
                yield return StartCoroutine(Fly(shot, launchFrom));
            if (launcher)
            {
                launcher.Stop(true);
                launcher.transform.rotation = Quaternion.identity;
                launcher.SetFacingFlipped(false);
                ObjectPool.DespawnStatic(launcher.gameObject, false);
            }
            Restore(animation, body);
        }

        IEnumerator Fly(VessaSpear shot, Transform launchFrom)
        {
            shot.CharacterHit += OnShotHit;
            shot.transform.localScale = launchFrom.localScale;
            shot.transform.SetParent(launchFrom, false);
            shot.transform.localRotation = Quaternion.Euler(shotRotation);
            shot.transform.localPosition = shotPosition;
            shot.transform.SetParent(null, true);
            float radians = launchAngle * 0.017453292f;
            Vector3 end = shot.transform.position + new Vector3(kShotReach * Mathf.Cos(radians), kShotReach * Mathf.Sin(radians), 0f);
            shot.gameObject.SetActive(true);
            shot.SetFlying(true);
            LerpworkTweener flight = Lerpwork.To(shot.transform, kShotSpeed,
                                                 new LerpworkParams().Prop("position", end).SpeedBased());
            BattleController runner = controller;
            if (runner)
                yield return runner.StartCoroutine(flight.WaitForCompletion());
            else
                yield return StartCoroutine(flight.WaitForCompletion());
            shot.CharacterHit -= OnShotHit;
            shot.transform.localScale = Vector3.one;
            shot.transform.rotation = Quaternion.identity;
            ObjectPool.DespawnStatic(shot.gameObject, false);
        }

        static void Restore(TintableAnimationController animation, Collider2D body)
        {
            if (body)
                body.enabled = true;
            animation.SetRepeat(true);
            animation.PlayDefault(true);
        }
    }
}
