using System.Collections;
using System.Collections.Generic;
using Flow;

namespace Battle
{
    // The enemies' turn of a boss stage: when the boss has fallen to the stage's threshold the turn
    // opens with the stage's scenes; the enemies then take their turn whatever the answer.
    public class BossEnemyTurnState : EnemyTurnState
    {
        readonly BossStage stage;
        protected ChromaBC boss;

        public BossEnemyTurnState(List<Conversation> scenes, Conversation finalScene, int hpThreshold,
                                  List<string> expectedChoices, bool endsBattle)
        {
            stage = new BossStage(scenes, finalScene, hpThreshold, expectedChoices, endsBattle);
        }

        public BossStage Stage { get { return stage; } }

        public override void Enter(BattleController controller, object[] args)
        {
            this.controller = controller;
            boss = BossStage.FindBoss(controller);
            base.Enter(controller, args);
        }

        IEnumerator DefaultTurn() { return base.RunTurn(); }

        public override IEnumerator RunTurn()
        {
            if (!stage.IsDue(boss))
                return DefaultTurn();
            return StageRoutine();
        }

        IEnumerator StageRoutine()
        {
            BossStage.SlideHud(controller, false);
            boss.StartShiftTo(CharacterColor.Orange);
            yield return controller.StartCoroutine(boss.WaitSpecialRoutine());
            boss.RemoveStatusEffects(true);
            var finished = new bool[1];
            yield return controller.StartCoroutine(stage.Scenes(controller, boss, () => LoseTurn(), () => Passed(), finished));
            if (finished[0])
                BossStage.SlideHud(controller, true);
        }

        IEnumerator LoseTurn()
        {
            stage.ArmTurnSwitch(controller);
            controller.StartCoroutine(DefaultTurn());
            BossStage.SlideHud(controller, true);
            yield break;
        }

        IEnumerator Passed()
        {
            BossStage.NextStage();
            controller.StartCoroutine(DefaultTurn());
            yield break;
        }
    }
}
