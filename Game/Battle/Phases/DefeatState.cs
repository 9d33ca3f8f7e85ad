using System.Collections;
using Flow;
using NorvoEngine;

namespace Battle
{
    // State 10: the battle music fades out over two seconds, then the defeat screen shows. The routine
    // ends there; the defeat screen takes over.
    public class DefeatState : BattlePhase
    {
        public const float kMusicFade = 2.0f; // seconds

        public override BattleState GetState() { return BattleState.Defeat; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            Run(DefeatRoutine());
        }

        public virtual IEnumerator DefeatRoutine()
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.FadeOutKeyed(BattleController.kBattleMusicKey, kMusicFade);
            yield return new WaitForSeconds(kMusicFade);
            DefeatScreen screen = DefeatScreen.Find();
            if (screen)
                screen.Show();
        }
    }
}
