using System.Collections;
using System.Collections.Generic;
using Flow;

namespace Battle
{
    // Installed after a wrong answer: at every turn switch that ends the party's turn while the boss
    // stays at or below the threshold, the stage's scenes come again before the turn passes on.
    public class BossTurnSwitchState : TurnSwitchState
    {
        readonly BossStage stage;
        protected ChromaBC boss;

        public BossTurnSwitchState(List<Conversation> scenes, Conversation finalScene, int hpThreshold,
                                   List<string> expectedChoices, bool endsBattle)
        {
            stage = new BossStage(scenes, finalScene, hpThreshold, expectedChoices, endsBattle);
        }

        public BossStage Stage { get { return stage; } }

        public override void Enter(BattleController controller, object[] args)
        {
            this.controller = controller;
            boss = BossStage.FindBoss(controller);
            if (args.Length == 0 && !controller.PartyHadTurn && stage.IsAtThreshold(boss))
            {
                controller.StartCoroutine(StageRoutine(args));
                return;
            }
            base.Enter(controller, args);
        }

        void BaseEnter(object[] args) { base.Enter(controller, args); }

        IEnumerator StageRoutine(object[] args)
        {
            BossStage.SlideHud(controller, false);
            var finished = new bool[1];
            yield return controller.StartCoroutine(stage.Scenes(controller, boss, () => PassOn(args), () => Passed(), finished));
            if (!finished[0])
                yield break;
            BossStage.SlideHud(controller, true);
            BaseEnter(args);
        }

        IEnumerator PassOn(object[] args)
        {
            BossStage.SlideHud(controller, true);
            BaseEnter(args);
            yield break;
        }

        IEnumerator Passed()
        {
            controller.RestorePhase(BattleState.TurnSwitch);
            BossStage.NextStage();
            yield break;
        }
    }
}
