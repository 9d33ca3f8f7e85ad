using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's combo on every target: it runs forward, plays its first move, and each move's hit
    // strikes every target and opens an attack window; a tap inside it continues with the next move (the
    // middle moves in turn, then the final move once maxMoves - 1 moves have played, repeated while the
    // taps keep landing), a miss ends the combo once the move's clip has finished. Targets that fell keep
    // their effects until the combo is over. The sequence runs on the battle controller.
    public class ComboSweepAction : BattleAction
    {
        static readonly Color kFlashColor = new Color(1f, 1f, 1f, 0.75f);
        const float kFlashSeconds = 0.05f;
        const float kDefaultComboCueLead = -0.35f;

        public ComboMove firstMove = new ComboMove();
        public List<ComboMove> middleMoves = new List<ComboMove>();
        public ComboMove finalMove = new ComboMove();
        public List<AudioClip> successSounds = new List<AudioClip>();
        public CameraShaker shaker;
        public ScreenFlash flash;
        public List<TapStar> tapStars = new List<TapStar>();
        public float runDistance = 10f;
        public int maxMoves = 3;
        protected Vector3 homePosition;

        protected ComboMove currentMove;
        protected CompositeAnimation moveAnimation;
        protected int moveCount;
        protected int middleIndex;
        protected bool finalReached;
        protected AudioClip sound;
        protected int soundFrame;
        protected int hitFrame;
        protected float windowLength;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            homePosition = user ? user.transform.position : Vector3.zero;
            CameraRig rig = CameraRig.GetInstance();
            if (rig)
            {
                shaker = rig.componentB;
                flash = rig.componentA;
            }
            tapStars.Clear();
            ObjectPool pool = ObjectPool.GetInstance();
            if (targets != null && pool)
                for (int i = 0; i < targets.Count; ++i)
                    tapStars.Add(pool.SpawnAs<TapStar>(kTapStarPrefab, false));
        }

        public override IEnumerator Perform()
        {
            if (!user || !user.animation || targets == null || targets.Count == 0)
            {
                Debug.LogError(GetType().Name + " " + name + ": needs a user with clips and a target");
                yield break;
            }
            if (user.movement && controller)
                yield return controller.StartCoroutine(
                    user.movement.DashInDirection(user.facingSource ? user.facingSource.direction : Flow.Direction.Right,
                                                  runDistance, true));
            currentMove = firstMove;
            moveCount = 0;
            middleIndex = 0;
            finalReached = false;
            while (currentMove != null)
            {
                ++moveCount;
                StartMove();
                if (!moveAnimation)
                    break;
                float f = moveAnimation.FrameDuration;
                if (!finalReached)
                {
                    float cueAt = hitFrame * f + ComboCueLead();
                    while (moveAnimation.IsPlaying && moveAnimation.time < cueAt)
                        yield return null;
                    PlayCueSound(0f);
                }
                while (!windowOpen && moveAnimation.IsPlaying)
                    yield return null;
                if (!windowOpen)
                {
                    currentMove = null;
                }
                else
                {
                    for (int i = 0; i < targets.Count && i < tapStars.Count; ++i)
                        if (tapStars[i] && targets[i])
                            tapStars[i].Show(targets[i], windowLength, this, TapStarType.Attack);
                    while (windowOpen)
                        yield return null;
                    if (tapHit)
                        NextMove();
                    else
                        currentMove = null;
                    while (moveAnimation.IsPlaying)
                        yield return null;
                }
                moveAnimation.FrameChanged -= OnMoveFrame;
            }
            for (int i = targets.Count - 1; i >= 0 && !(controller && controller.BattleOver); --i)
                if (targets[i] && targets[i].stats && targets[i].stats.values.currentHP == 0)
                    targets[i].ClearStatusEffects();
            if (user.movement && controller)
                yield return controller.StartCoroutine(user.movement.RunTo(homePosition, false, true, 1f));
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
        }

        void StartMove()
        {
            sound = currentMove.sound;
            soundFrame = currentMove.soundFrame;
            hitFrame = currentMove.hitFrame;
            windowLength = currentMove.windowLength;
            hitSound = currentMove.impactClip;
            user.animation.Play(currentMove.clip, false, true, false);
            moveAnimation = user.animation.GetActiveAnimation();
            if (!moveAnimation)
            {
                Debug.LogError(GetType().Name + " " + name + ": the user has no clip " + currentMove.clip);
                return;
            }
            moveAnimation.FrameChanged += OnMoveFrame;
            if (sound && soundFrame == 0)
                PlaySoundAfter(sound, 0f);
        }

        void NextMove()
        {
            if (successSounds.Count > 0)
                PlaySoundAfter(successSounds[Mathf.Min(moveCount - 1, successSounds.Count - 1)], 0f);
            if (moveCount < maxMoves - 1 && middleMoves.Count > 0)
            {
                currentMove = middleMoves[middleIndex];
                middleIndex = (middleIndex + 1) % middleMoves.Count;
            }
            else
            {
                currentMove = finalMove;
                finalReached = true;
            }
        }

        public void OnMoveFrame(int frame)
        {
            if (currentMove == null)
                return;
            if (frame == soundFrame && soundFrame != 0)
                PlaySoundAfter(sound, 0f);
            if (frame != hitFrame)
                return;
            if (shaker)
                shaker.Shake(currentMove.shakeDuration, currentMove.shakeAmount, true, 1.0f);
            if (finalReached && flash)
                flash.FlashColor(kFlashSeconds, kFlashColor, false);
            float power = currentMove.power + user.GetAbilityFloatBonus(sourceAction);
            foreach (BattleCharacter target in targets.ToArray())
                if (target)
                    Attack(user, target, power, false, false);
            OpenTapWindow(windowLength, false);
        }

        internal static float ComboCueLead()
        {
            BattleSettings settings = BattleSettings.Instance;
            return settings ? settings.comboCueLead : kDefaultComboCueLead;
        }

        protected override void OnFinish()
        {
            foreach (TapStar star in tapStars)
                if (star)
                    ObjectPool.DespawnStatic(star.gameObject, false);
            tapStars.Clear();
        }
    }
}
