using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's combo on one target, framed by the action's camera zoom: it runs onto the target's
    // front point and chains its moves as ComboSweepAction does. A target that counters a move ends the
    // combo with the user's hurt reaction; a target the final move kills loses its effects at once. The
    // user goes home facing the way it started. The sequence runs on the battle controller.
    public class ComboDuelAction : ComboChainAction
    {
        static readonly Color kFlashColor = new Color(1f, 1f, 1f, 0.75f);
        const float kFlashSeconds = 0.05f;

        public List<AudioClip> startSounds = new List<AudioClip>();
        public CameraShaker shaker;
        public ScreenFlash flash;
        public TapStar tapStar;
        public float runDistance = 10f;
        public int maxMoves = 3;
        public float speed = 1f; // the run's speed factor
        protected BattleCharacter target;
        protected Vector3 homePosition;
        protected int savedDirection;
        protected bool countered;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            homePosition = user ? user.transform.position : Vector3.zero;
            CameraRig rig = CameraRig.GetInstance();
            if (rig)
            {
                shaker = rig.componentB;
                flash = rig.componentA;
            }
            ObjectPool pool = ObjectPool.GetInstance();
            tapStar = pool ? pool.SpawnAs<TapStar>(ComboSweepAction.kTapStarPrefab, false) : null;
        }

        public override IEnumerator Perform()
        {
            if (!user || !user.animation || !target || !controller)
            {
                Debug.LogError(GetType().Name + " " + name + ": needs a user with clips, a target and a battle");
                yield break;
            }
            savedDirection = (int)(user.facingSource ? user.facingSource.direction : Flow.Direction.Right);
            if (cachedComponent)
                controller.StartCoroutine(cachedComponent.ZoomIn());
            if (startSounds.Count > 0)
                PlaySoundAfter(startSounds[NorvoEngine.Random.Range(0, startSounds.Count)], 0f);
            if (user.movement)
                yield return controller.StartCoroutine(user.movement.RunTo(target.GetStrikePosition(), true, true, speed));
            StartChain();
            countered = false;
            while (currentMove != null)
            {
                ++moveCount;
                StartMove();
                if (!moveAnimation)
                    break;
                IEnumerator cue = WaitForCue();
                while (cue.MoveNext())
                    yield return cue.Current;
                while (!windowOpen && !countered && moveAnimation.IsPlaying)
                    yield return null;
                if (!windowOpen)
                {
                    EndCombo();
                    if (countered)
                    {
                        moveAnimation.FrameChanged -= OnMoveFrame;
                        user.PlayHurtReaction();
                        yield return controller.StartCoroutine(user.WaitForSequence());
                    }
                }
                else
                {
                    if (tapStar)
                        tapStar.Show(target, windowLength, this, TapStarType.Attack);
                    while (windowOpen)
                        yield return null;
                    if (tapHit)
                        NextMove(maxMoves);
                    else
                        EndCombo();
                    while (moveAnimation.IsPlaying)
                        yield return null;
                }
                moveAnimation.FrameChanged -= OnMoveFrame;
            }
            if (cachedComponent)
                controller.StartCoroutine(cachedComponent.ZoomOut());
            if (user.movement)
                yield return controller.StartCoroutine(user.movement.RunTo(homePosition, false, false, speed));
            if (user.facingSource)
                user.facingSource.SetFacing((Flow.Direction)savedDirection);
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
        }

        void EndCombo()
        {
            currentMove = null;
            if (Fallen())
                target.ClearStatusEffects();
        }

        bool Fallen() { return target && target.stats && target.stats.values.currentHP == 0; }

        protected override void OnHitFrame()
        {
            if (!target)
                return;
            if (shaker)
                shaker.Shake(currentMove.shakeDuration, currentMove.shakeAmount, true, 1.0f);
            Attack(user, target, currentMove.power + user.GetAbilityFloatBonus(sourceAction), false, false);
            if (finalReached)
            {
                if (flash)
                    flash.FlashColor(kFlashSeconds, kFlashColor, false);
                if (Fallen())
                    target.ClearStatusEffects();
            }
            else if (target.GetComponent<CounterShieldEffect>())
            {
                countered = true;
                return;
            }
            OpenTapWindow(windowLength, false);
        }

        protected override void OnFinish()
        {
            if (tapStar)
                ObjectPool.DespawnStatic(tapStar.gameObject, false);
            tapStar = null;
        }
    }
}
