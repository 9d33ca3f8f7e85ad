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
    public class ComboSweepAction : ComboChainAction
    {
        static readonly Color kFlashColor = new Color(1f, 1f, 1f, 0.75f);
        const float kFlashSeconds = 0.05f;
        const float kDefaultComboCueLead = -0.35f;

        public CameraShaker shaker;
        public ScreenFlash flash;
        public List<TapStar> tapStars = new List<TapStar>();
        public float runDistance = 10f;
        public int maxMoves = 3;
        protected Vector3 homePosition;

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
            StartChain();
            while (currentMove != null)
            {
                ++moveCount;
                StartMove();
                if (!moveAnimation)
                    break;
                IEnumerator cue = WaitForCue();
                while (cue.MoveNext())
                    yield return cue.Current;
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
                        NextMove(maxMoves);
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

        protected override void OnHitFrame()
        {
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
