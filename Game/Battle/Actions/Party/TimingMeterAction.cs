using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's shot graded by the spinning meter that one tap stops: a best frame gives grade 2,
    // a frame outside the bad ones grade 1, else grade 0 and no shot. The shot is a trail of puffs from
    // the user's front point to the target, which then takes the defence shift, and on grade 2 a hit. A
    // target closer than half a step gets nothing. The sequence runs on the battle controller.
    public class TimingMeterAction : BattleAction
    {
        public const string kAppearClip = "MeterAppear";
        public const string kSpinClip = "MeterSpin";
        public const string kShotClip = "MeterShot";
        public const string kPuffPrefab = "MeterPuff";
        public const string kSpinSoundKey = "MeterSpin";
        // One pair of puff clips per grade: index 0 for grade 1, 1 for grade 2.
        public static readonly string[] kTravelClips = { "PuffTravel1", "PuffTravel2" };
        public static readonly string[] kImpactClips = { "PuffImpact1", "PuffImpact2" };
        public static readonly float[] kStepLengths = { 36f, 48f }; // units between two puffs, by grade
        static readonly Vector3 kImpactOffset = new Vector3(-88f, 122f, 0f);
        const float kGoodWait = 0.3f, kBadWait = 0.25f, kAfterImpact = 0.25f;

        public GameObject meterPrefab;
        public AudioClip appearSound, spinSound, goodSound, bestSound, badSound, shotSound;
        public BattleCharacter target;
        public TimingMeter meter;
        public CameraShaker shaker;
        public float power = 1.0f;
        public int effectTurns = 3;
        public int shotFrame = 22;
        public float puffInterval = 2.0f; // frames of the travel clip between two puffs
        public float shakeX = 8.0f, shakeY = 8.0f;
        public float shakeDamping = 0.99f;
        public float shakeDuration = 3.0f; // seconds
        public bool inputArmed;
        public int grade;
        public int puffCount;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            if (!shaker && Camera.main)
                shaker = Camera.main.GetComponent<CameraShaker>();
            if (user && user.animation)
                user.animation.SetRepeat(false);
            inputArmed = false;
            grade = 0;
            puffCount = 0;
        }

        protected override void OnFinish()
        {
            if (meter)
                DespawnPooled(meter);
            meter = null;
            target = null;
            inputArmed = false;
        }

        protected override void UpdateTapTiming()
        {
            base.UpdateTapTiming();
            if (inputArmed && PointerWentDown())
                inputArmed = false;
        }

        // The best frames are tested first, so a frame in both sets is best.
        public static int GradeFor(int frame, List<int> bestFrames, List<int> badFrames)
        {
            if (bestFrames != null && bestFrames.Contains(frame))
                return 2;
            return badFrames != null && badFrames.Contains(frame) ? 0 : 1;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && controller, "with clips in a battle"))
                yield break;
            TintableAnimationController animation = user.animation;
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool && meterPrefab ? pool.Spawn(meterPrefab.name, false, user.transform.position, true) : null;
            meter = spawned ? spawned.GetComponent<TimingMeter>() : null;
            if (!meter || !meter.controller)
            {
                Debug.LogError(GetType().Name + " " + name + ": the object pool gives no timing meter with clips");
                Restore(animation);
                yield break;
            }
            CharacterAnimationController meterClips = meter.controller as CharacterAnimationController;
            if (meterClips)
                meterClips.SetFacingFlipped(animation.IsFacingFlipped());
            meter.controller.Play(kAppearClip, true, false, false);
            PlaySound(appearSound);
            yield return StartCoroutine(WaitWhilePlaying(ActiveClip(meter.controller)));

            meter.controller.Play(kSpinClip, true, false, false);
            SoundManager sound = SoundManager.GetInstance();
            if (spinSound)
                sound.PlayKeyedClip(spinSound, kSpinSoundKey, 1f, true, 0f, 128, SoundManager.EffectsGroup);
            inputArmed = true;
            while (inputArmed)
                yield return null;

            meter.controller.StopPlayback();
            sound.StopKeyed(kSpinSoundKey);
            CompositeAnimation stopped = ActiveClip(meter.controller);
            grade = GradeFor(stopped ? stopped.currentFrame : -1, meter.bestFrames, meter.badFrames);
            if (grade == 2)
            {
                PlaySound(bestSound);
                yield return StartCoroutine(meter.SuccessRoutine());
            }
            else if (grade == 1)
            {
                PlaySound(goodSound);
                yield return new WaitForSeconds(kGoodWait);
            }
            else
            {
                PlaySound(badSound);
                yield return new WaitForSeconds(kBadWait);
            }
            yield return StartCoroutine(meter.CloseRoutine());
            DespawnPooled(meter);
            meter = null;
            if (grade == 0)
            {
                Restore(animation);
                yield break;
            }

            if (animation.HasClip(kShotClip))
            {
                animation.Play(kShotClip, true, false, false);
                yield return StartCoroutine(WaitForFrame(animation.GetActiveAnimation(), shotFrame));
            }
            PlaySound(shotSound);
            if (shaker)
            {
                Vector3 amplitude = shaker.positionAmplitude;
                shaker.positionAmplitude = new Vector3(shakeX * grade, shakeY * grade, amplitude.z);
                shaker.damping = shakeDamping;
                shaker.ShakeFor(shakeDuration);
            }
            yield return StartCoroutine(Trail());
            while (shaker && shaker.IsShaking())
                yield return null;
            Restore(animation);
        }

        IEnumerator Trail()
        {
            float step = kStepLengths[grade - 1];
            Vector3 from = user.GetStrikePosition();
            Vector3 to = target.transform.position;
            Vector2 along = new Vector2(to.x - from.x, to.y - from.y);
            float distance = along.magnitude;
            int n = distance > 0f ? Mathf.RoundToInt(distance / step) : 0;
            if (n <= 0)
                yield break;
            Vector3 stepVector = new Vector3(along.x, along.y, 0f) * (step / distance);
            bool facesLeft = user.facingSource && user.facingSource.facingVector.x < 0f;
            int order = user.animation.GetSortingOrder();
            for (int k = 0; k < n; ++k)
            {
                CompositeAnimation puff = SpawnPuff(from + k * stepVector, kTravelClips[grade - 1], facesLeft, order);
                ++puffCount;
                if (k < n - 1)
                    yield return new WaitForSeconds(puff ? puffInterval * puff.FrameDuration : 0f);
            }
            SpawnPuff(target.GetCenter() + kImpactOffset, kImpactClips[grade - 1], false,
                      target.animation ? target.animation.GetSortingOrder() + 1 : order);
            if (!RunTongueSpecial(target) && !RunPoseSpecial(target))
                PlayHitReaction(target);
            target.AddStatusEffect(typeof(DefenseDownEffect), effectTurns + user.GetAbilityIntBonus(sourceAction), "");
            if (grade == 2)
            {
                HitTarget(user, target, power + user.GetAbilityFloatBonus(sourceAction));
                if (Fallen(target))
                    target.ClearStatusEffects();
            }
            yield return new WaitForSeconds(kAfterImpact);
            user.animation.PlayDefault(true);
        }

        // A pooled puff playing its clip once, returned to the pool when the clip is over.
        static CompositeAnimation SpawnPuff(Vector3 position, string clipName, bool flipped, int order)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kPuffPrefab, false, position, false) : null;
            CharacterAnimationController clips = spawned ? spawned.GetComponent<CharacterAnimationController>() : null;
            if (!clips)
                return null;
            CompClipEntry entry = clips.GetClip(clipName);
            float life = entry != null ? ClipFrames(entry.animation) * entry.animation.FrameDuration : 0f;
            TimedRemoval removal = spawned.GetComponent<TimedRemoval>();
            if (removal)
                removal.delay = life;
            spawned.SetActive(true);
            clips.SetFacingFlipped(flipped);
            clips.SetSortingOrder(order);
            if (entry == null)
                return null;
            clips.Play(clipName, true, false, false);
            return entry.animation;
        }

        static CompositeAnimation ActiveClip(CompAnimationController clips)
        {
            return clips && clips.CurrentClip != null ? clips.CurrentClip.animation : null;
        }

        static void Restore(TintableAnimationController animation)
        {
            animation.SetRepeat(true);
            animation.PlayDefault(true);
        }
    }
}
