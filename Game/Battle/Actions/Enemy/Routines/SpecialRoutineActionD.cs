using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // An enemy turn of the colour boss that runs its special routine, the random colour cycle, then plays
    // the move's sound and waits until the routine has ended.
    public class SpecialRoutineActionD : BattleAction
    {
        public AudioClip attackSound;
        protected ChromaBC enemy;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            enemy = user as ChromaBC;
        }

        public override IEnumerator Perform()
        {
            if (!CheckUser(enemy, "of the colour-shifting kind"))
                yield break;
            enemy.StartShiftRandom(true);
            PlaySound(attackSound);
            yield return WaitForUser();
        }
    }
}
