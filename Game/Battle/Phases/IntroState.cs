using System.Collections;
using Flow;
using NorvoEngine;

namespace Battle
{
    // State 1: the enemies' handlers, the battle music when the setup asks for it, then the round starts.
    public class IntroState : BattlePhase
    {
        public AudioClip encounterMusic;

        public override BattleState GetState() { return BattleState.Intro; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            BattleSetup setup = controller.Encounter;
            AudioClip music = setup != null && setup.music ? setup.music : encounterMusic;
            if (setup != null && setup.playMusic && music)
                SoundManager.GetInstance().PlayClip(music, 1f, false, 0f, 128, SoundManager.EffectsGroup);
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
