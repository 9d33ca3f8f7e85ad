using System;
using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // What the three boss stage phases share: their five arguments, the boss they act on and the stage's
    // scene loop. The loop plays each scene and compares the choice made with the expected one; the
    // phase decides (through the two hooks) what a wrong choice and a passed stage lead to.
    public class BossStage
    {
        public const string kBossName = "ChromaBoss";
        public const float kBeforeFlash = 0.5f; // seconds after a right answer
        public const float kFlashSeconds = 0.75f;
        public const int kEffectGroup = 1; // the negative effects, cleared when a stage begins

        public readonly List<Conversation> scenes;
        public readonly Conversation finalScene;
        public readonly int hpThreshold;
        public readonly List<string> expectedChoices;
        public readonly bool endsBattle;

        public BossStage(List<Conversation> scenes, Conversation finalScene, int hpThreshold, List<string> expectedChoices,
                         bool endsBattle)
        {
            this.scenes = scenes ?? new List<Conversation>();
            this.finalScene = finalScene;
            this.hpThreshold = hpThreshold;
            this.expectedChoices = expectedChoices ?? new List<string>();
            this.endsBattle = endsBattle;
        }

        // The first enemy with the boss's name that is a colour boss, or null.
        public static ChromaBC FindBoss(BattleController controller)
        {
            if (!controller)
                return null;
            foreach (BattleCharacter enemy in controller.Enemies)
                if (enemy && enemy.name == kBossName && enemy is ChromaBC)
                    return (ChromaBC)enemy;
            return null;
        }

        // The stage is due when the boss is at or below its threshold and not already in its stage colour.
        public bool IsDue(ChromaBC boss)
        {
            return boss && boss.stats && boss.stats.values.currentHP <= hpThreshold && boss.color != CharacterColor.Orange;
        }

        public bool IsAtThreshold(ChromaBC boss)
        {
            return boss && boss.stats && boss.stats.values.currentHP <= hpThreshold;
        }

        // The phases that replace the default ones while a wrong answer is pending: the turn switch gets
        // the stage's scenes, the command and enemy-turn phases are the defaults again.
        public void ArmTurnSwitch(BattleController controller)
        {
            controller.SetPhase(BattleState.TurnSwitch,
                                new BossTurnSwitchState(scenes, finalScene, hpThreshold, expectedChoices, endsBattle));
            controller.RestorePhase(BattleState.PlayerCommand);
            controller.RestorePhase(BattleState.EnemyTurn);
        }

        public static void SlideHud(BattleController controller, bool shown)
        {
            BattleHud hud = controller ? controller.Hud : null;
            if (!hud)
                return;
            if (shown)
                hud.SlideIn();
            else
                hud.SlideOut();
        }

        // The scenes in order. mismatch runs on a wrong answer and ends the loop; passed runs after the last
        // scene of a stage that does not end the battle. A stage that ends the battle marks the staged boss
        // event cleared and lets the controller end it; the loop then ends without sliding the HUD back.
        // Answers true when the loop ran to its end (the caller slides the HUD in).
        public IEnumerator Scenes(BattleController controller, ChromaBC boss, Func<IEnumerator> mismatch,
                                  Func<IEnumerator> passed, bool[] finished)
        {
            finished[0] = false;
            for (int i = 0; i < scenes.Count; i++)
            {
                if (BossEntranceEvent.HasScene(scenes[i]))
                    yield return controller.StartCoroutine(ConversationPlayer.Play(scenes[i]));
                string expected = i < expectedChoices.Count ? expectedChoices[i] : null;
                if (!string.Equals(ConversationPlayer.GetLastAnswer(), expected, StringComparison.Ordinal))
                {
                    Debug.Log("BossStage: answer \"" + ConversationPlayer.GetLastAnswer() + "\" is not \"" + expected +
                              "\": the turn is lost");
                    yield return controller.StartCoroutine(mismatch());
                    yield break;
                }
                bool last = i == scenes.Count - 1;
                yield return new WaitForSeconds(kBeforeFlash);
                CameraRig rig = CameraRig.GetInstance();
                if (rig && rig.componentA)
                    rig.componentA.FlashColor(kFlashSeconds, Color.white, true);
                if (boss)
                {
                    boss.StartShiftRandom(last && !endsBattle);
                    yield return controller.StartCoroutine(boss.WaitSpecialRoutine());
                    boss.combatFlags.invulnerable = false;
                }
                if (!last)
                    continue;
                if (BossEntranceEvent.HasScene(finalScene))
                    yield return controller.StartCoroutine(ConversationPlayer.Play(finalScene));
                if (endsBattle)
                {
                    StagedBossEvent staged = StagedBossEvent.GetInstance();
                    if (staged)
                        staged.SetStageCleared();
                    Debug.Log("BossStage: the last stage is passed");
                    controller.ContinueTo(BattleState.None, new object[0]);
                    if (!controller.BattleOver)
                        Debug.LogError("BossStage: the last stage is passed but the battle's condition is not met");
                    yield break;
                }
                Debug.Log("BossStage: stage passed at " + hpThreshold + " HP");
                yield return controller.StartCoroutine(passed());
            }
            finished[0] = true;
        }

        public static void NextStage()
        {
            StagedBossEvent staged = StagedBossEvent.GetInstance();
            if (staged)
                staged.NextStage();
            else
                Debug.LogError("BossStage: no staged boss event to move to its next stage");
        }
    }
}
