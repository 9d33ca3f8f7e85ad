using System.Collections;
using System.Collections.Generic;
using Flow;

namespace Battle
{
    // The party's turn of a boss stage: when the boss has fallen to the stage's threshold the turn opens
    // with the stage's scenes instead. A wrong answer loses the turn (the turn switch takes the scenes
    // over); a passed stage installs the next one, and the last stage wins the battle.
    public class BossCommandState : PlayerCommandState
    {
        readonly BossStage stage;
        protected ChromaBC boss;

        public BossCommandState(List<Conversation> scenes, Conversation finalScene, int hpThreshold,
                                List<string> expectedChoices, bool endsBattle)
        {
            stage = new BossStage(scenes, finalScene, hpThreshold, expectedChoices, endsBattle);
        }

        public BossStage Stage { get { return stage; } }

        public override void Enter(BattleController controller, object[] args)
        {
            this.controller = controller;
            boss = BossStage.FindBoss(controller);
            if (!stage.IsDue(boss))
            {
                base.Enter(controller, args);
                return;
            }
            controller.StartCoroutine(StageRoutine(args));
        }

        void BaseEnter(object[] args) { base.Enter(controller, args); }

        IEnumerator StageRoutine(object[] args)
        {
            BossStage.SlideHud(controller, false);
            boss.StartShiftTo(CharacterColor.Orange);
            yield return controller.StartCoroutine(boss.WaitSpecialRoutine());
            boss.RemoveStatusEffects(true);
            var finished = new bool[1];
            yield return controller.StartCoroutine(stage.Scenes(controller, boss, () => LoseTurn(), () => Passed(args), finished));
            if (finished[0])
                BossStage.SlideHud(controller, true);
        }

        IEnumerator LoseTurn()
        {
            stage.ArmTurnSwitch(controller);
            controller.SetState(BattleState.TurnSwitch, new object[] {true});
            BossStage.SlideHud(controller, true);
            yield break;
        }

        IEnumerator Passed(object[] args)
        {
            BossStage.NextStage();
            BaseEnter(args);
            yield break;
        }
    }
}
