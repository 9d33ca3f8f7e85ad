using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An enemy fires a homing shot at each target in turn, one volley clip per shot, launched at its
    // frame 16 with a shake of the camera; the volley sound plays under its key meanwhile. Each shot opens
    // the window on its own approach and lands a defended blow on arrival; an unblocked one lowers the
    // target's defense for drainTurns. With fewer than 3 targets the volley sound fades once the last
    // clip is done; a longer volley lets it end by itself. The sequence ends once the last shot has landed.
    public class HomingShotsAction : BattleAction
    {
        public const string kVolleyClip = "Volley";
        public const string kShotPrefab = "HomingShot";
        public const string kVolleySoundKey = "HomingVolley";
        const int kLaunchFrame = 16;
        const float kShakeSeconds = 0.25f;
        static readonly Vector3 kShakeStrength = new Vector3(0f, 3f, 0f);
        const int kFullVolley = 3;
        const float kVolleyFadeSeconds = 0.3f;

        public AudioClip attackSound;
        protected TapStar tapStar;
        public float power = 1.0f;
        public int drainTurns = 3;
        readonly List<HomingShot> shots = new List<HomingShot>(); // fired by this run, for the end hook
        int hits;
        BattleCharacter windowTarget; // the target of the shot whose window opened last

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            tapStar = SpawnPooled<TapStar>(kTapStarPrefab);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a volley clip"))
                yield break;
            CompositeAnimation clip = UserClip(kVolleyClip);
            if (!clip)
            {
                Debug.LogError("HomingShotsAction " + name + ": the user has no " + kVolleyClip + " clip");
                yield break;
            }
            float f = clip.FrameDuration;
            hits = 0;
            windowTarget = null;
            shots.Clear();
            user.animation.SetRepeat(false);
            SoundManager sounds = SoundManager.GetInstance();
            if (attackSound)
                sounds.PlayKeyedClip(attackSound, kVolleySoundKey, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            HomingShot last = null;
            foreach (BattleCharacter aimed in targets)
            {
                HomingShot shot = aimed ? SpawnPooled<HomingShot>(kShotPrefab) : null;
                if (!shot)
                {
                    if (aimed)
                        Debug.LogError("HomingShotsAction " + name + ": the pool holds no " + kShotPrefab);
                    continue;
                }
                shot.target = aimed;
                shot.Hit += OnShotHit;
                shot.Approach += OnShotApproach;
                shots.Add(shot);
                StartCue(kLaunchFrame * f + shot.GetFlightTime());
                user.animation.PlayAtFrame(kVolleyClip, 0, true);
                CompositeAnimation volley = user.animation.GetActiveAnimation();
                while (volley && volley.IsPlaying && volley.currentFrame < kLaunchFrame)
                    yield return null;
                ShakeCamera(kShakeSeconds, kShakeStrength);
                shot.gameObject.SetActive(true);
                last = shot;
                while (volley && volley.IsPlaying)
                    yield return null;
            }
            if (targets.Count < kFullVolley && sounds.HasKey(kVolleySoundKey))
                sounds.FadeOutKeyed(kVolleySoundKey, kVolleyFadeSeconds);
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
            while (last && last.gameObject.activeSelf)
                yield return null;
        }

        void OnShotApproach(BattleCharacter aimed, float overshoot)
        {
            windowTarget = aimed;
            float length = TapWindowLength - overshoot;
            OpenTapWindow(length, true);
            if (windowOpen && tapStar)
                tapStar.Show(aimed, length, this, TapStarType.Block);
        }

        void OnShotHit(BattleCharacter hit)
        {
            ++hits;
            Attack(user, hit, power, true, true);
            ExpireTapWindow();
            if (!hitBlocked)
                hit.AddStatusEffect(typeof(DefenseDownEffect), drainTurns, "");
        }

        protected override BattleCharacter GetHintTarget() { return windowTarget; }

        protected override void OnFinish()
        {
            // A shot still flying when the battle ends the move lands on no one's behalf.
            foreach (HomingShot shot in shots)
                if (shot)
                {
                    shot.Hit -= OnShotHit;
                    shot.Approach -= OnShotApproach;
                }
            shots.Clear();
            DespawnPooled(tapStar);
            tapStar = null;
        }

        public int GetHits() { return hits; }
    }
}
