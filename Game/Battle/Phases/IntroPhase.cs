using System.Collections;
using Flow;
using NorvoEngine;

namespace Battle
{
    // State 1: the enemies' handlers, the encounter music when asked for, then the round starts.
    public class IntroPhase : BattlePhase
    {
        public AudioClip encounterMusic;

        public override BattleState State() { return BattleState.Intro; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            if (controller.Encounter != null && controller.Encounter.playsMusic && encounterMusic)
                SoundManager.GetInstance().PlayClip(encounterMusic, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            foreach (BattleCharacter enemy in controller.Enemies)
                if (enemy)
                    controller.SubscribeEnemy(enemy);
            Run(IntroSequence());
        }

        // One frame, so the battle's first round starts after StartBattle's caller has gone on.
        IEnumerator IntroSequence()
        {
            yield return null;
            controller.SetState(BattleState.RoundStart, null);
        }
    }
}
