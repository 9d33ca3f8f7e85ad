using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // An enemy zooms the camera in, runs onto its first target and strikes twice: at firstHitFrame of its
    // first blow clip and, only when that blow was not blocked, at secondHitFrame of its second, each
    // behind a window that closes on the blow. Both cues are scheduled at the start, the second under a
    // key, so that a blocked first blow silences it before it is heard. The camera shakes at each blow
    // and flashes white at the second; then the enemy runs home and faces as it did. The other double
    // strikes change the approach, the struck targets, the shakes and the blow sounds through the hooks.
    public class DoubleStrikeAction : BattleAction
    {
        public const string kFirstBlowClip = "Attack";
        public const string kSecondBlowClip = "Attack2";
        public const string kSecondCueKey = "DoubleStrikeCue";
        static readonly Color kFlashColour = new Color(1f, 1f, 1f, 0.75f);
        const float kFlashSeconds = 0.05f;

        public AudioClip firstImpact;
        public AudioClip secondImpact;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected CameraShaker shaker;
        protected ScreenFlash flash;
        public float power = 1.0f;
        public int firstHitFrame = 20;
        public int secondHitFrame = 13;
        protected Vector3 homePosition;
        protected int savedDirection;

        // The camera's shake at each blow: seconds and strength.
        protected float firstShakeSeconds = 0.2f;
        protected Vector3 firstShake = new Vector3(4f, 4f, 0f);
        protected float secondShakeSeconds = 0.4f;
        protected Vector3 secondShake = new Vector3(4f, 4f, 0f);

        protected readonly List<BattleCharacter> struck = new List<BattleCharacter>();
        protected float secondCueTime;
        protected int blows;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            shaker = StageShaker();
            CameraRig rig = CameraRig.GetInstance();
            flash = rig ? rig.componentA : null;
            homePosition = user ? user.transform.position : Vector3.zero;
            savedDirection = user && user.facingSource ? (int)user.facingSource.direction : 0;
            PrepareStars();
        }

        protected virtual void PrepareStars() { tapStar = SpawnPooled<TapStar>(kTapStarPrefab); }

        // Who each blow strikes: the first target here, every target for the strike on all.
        protected virtual void CollectStruck()
        {
            struck.Clear();
            struck.Add(target);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with the " + kFirstBlowClip + " and " + kSecondBlowClip + " clips"))
                yield break;
            CompositeAnimation first = UserClip(kFirstBlowClip);
            CompositeAnimation second = UserClip(kSecondBlowClip);
            if (!first || !second)
            {
                Debug.LogError(GetType().Name + " " + name + ": the user needs the " + kFirstBlowClip + " and " +
                               kSecondBlowClip + " clips");
                yield break;
            }
            CollectStruck();
            blows = 0;
            user.animation.SetRepeat(false);
            float run = ApproachClipLength();
            float firstBlow = run + firstHitFrame * first.FrameDuration;
            StartCue(firstBlow);
            secondCueTime = run + ClipLength(first) + secondHitFrame * second.FrameDuration +
                            (cueTime - firstBlow);
            BattleSettings settings = BattleSettings.Instance;
            SoundManager.GetInstance().PlayKeyedClipByName(settings ? settings.strikeCueSound : kDefaultCueSound,
                                                           kSecondCueKey, 1f, false, Mathf.Max(0f, secondCueTime), 128,
                                                           SoundManager.EffectsGroup);
            StartZoom(true);
            yield return Approach();

            hitSound = BlowSound(0);
            IEnumerator blow = Blow(kFirstBlowClip, firstHitFrame, 0);
            while (blow.MoveNext())
                yield return blow.Current;
            if (hitBlocked)
            {
                if (SoundManager.GetInstance().HasKey(kSecondCueKey))
                    SoundManager.GetInstance().StopKeyed(kSecondCueKey);
            }
            else
            {
                HideStars();
                hitSound = BlowSound(1);
                blow = Blow(kSecondBlowClip, secondHitFrame, 1);
                while (blow.MoveNext())
                    yield return blow.Current;
            }
            StartZoom(false);
            yield return RunHome();
            if (user.facingSource)
                user.facingSource.SetFacing((Direction)savedDirection);
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
        }

        // The length of the clip the approach plays, which the cues count before the first blow.
        protected virtual float ApproachClipLength()
        {
            CompClipEntry run = user.animation.GetClip(MovementControls.kDashClip);
            return run != null && run.animation ? ClipLength(run.animation) : 0f;
        }

        protected virtual Coroutine Approach()
        {
            Vector3 front = target.GetStrikePosition();
            if (user.movement)
                return controller.StartCoroutine(user.movement.RunTo(front, true, true, 1f));
            user.transform.position = front;
            return null;
        }

        protected Coroutine RunHome()
        {
            if (user.movement)
                return controller.StartCoroutine(user.movement.RunTo(homePosition, false, false, 1f));
            user.transform.position = homePosition;
            return null;
        }

        protected virtual void StartZoom(bool zoomIn)
        {
            if (cachedComponent && controller)
                controller.StartCoroutine(zoomIn ? cachedComponent.ZoomIn() : cachedComponent.ZoomOut());
        }

        protected virtual AudioClip BlowSound(int blow) { return blow == 0 ? firstImpact : secondImpact; }

        // Called as each blow clip starts and after it has ended (blow 0 or 1).
        protected virtual void BlowStarted(int blow, CompositeAnimation clip) {}
        protected virtual void BlowEnded(int blow, CompositeAnimation clip) {}

        IEnumerator Blow(string clipName, int hitFrame, int index)
        {
            user.animation.Play(clipName, true, true, false);
            CompositeAnimation playing = user.animation.GetActiveAnimation();
            if (!playing)
                yield break;
            BlowStarted(index, playing);
            float start = hitFrame * playing.FrameDuration - TapWindowLength;
            while (playing.IsPlaying && playing.time < start)
                yield return null;
            float length = TapWindowLength - (playing.time - start);
            OpenTapWindow(length, true);
            if (windowOpen)
                ShowStars(length);
            while (playing.IsPlaying && playing.currentFrame < hitFrame)
                yield return null;
            ShakeAt(index == 0 ? firstShakeSeconds : secondShakeSeconds, index == 0 ? firstShake : secondShake);
            foreach (BattleCharacter c in struck)
                if (c)
                    Attack(user, c, power, true, true);
            // The clip's clock decides: the window ends with the blow, whatever its countdown says.
            ExpireTapWindow();
            ++blows;
            if (index == 1 && flash)
                flash.FlashColor(kFlashSeconds, kFlashColour, false);
            while (playing.IsPlaying)
                yield return null;
            BlowEnded(index, playing);
        }

        void ShakeAt(float seconds, Vector3 strength)
        {
            if (shaker)
                shaker.Shake(seconds, strength, true, 1f);
        }

        protected virtual void ShowStars(float length)
        {
            if (tapStar)
                tapStar.Show(target, length, this, TapStarType.Block);
        }

        protected virtual void HideStars()
        {
            if (tapStar && tapStar.gameObject.activeSelf)
                tapStar.gameObject.SetActive(false);
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            DespawnPooled(tapStar);
            tapStar = null;
            shaker = null;
            flash = null;
            struck.Clear();
        }

        public int GetBlows() { return blows; }
        public float GetSecondCueTime() { return secondCueTime; }
    }
}
