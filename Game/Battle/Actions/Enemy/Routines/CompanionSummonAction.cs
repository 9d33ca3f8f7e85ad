using System.Collections;
using System.Collections.Generic;
using Flow;

namespace Battle
{
    // A multi-part enemy has its companion call a minion: the companion strikes its summon pose, at
    // spawnFrame (23) of that clip the minion comes out beside it and, after a short wait, walks to the
    // place the companion gives it, ends facing as the user does and joins the battle. It takes no other
    // user, nor one without its companion; a call after the companion has fallen goes unanswered.
    public class CompanionSummonAction : SummonMinionAction
    {
        protected MultiPartEnemyBC enemy;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            enemy = user as MultiPartEnemyBC;
        }

        public override IEnumerator Perform()
        {
            CompanionBC companion = enemy ? enemy.companion : null;
            if (!CheckUser(companion, "that is a multi-part enemy with its companion"))
                return Nothing();
            if (Fallen(companion) || !companion.gameObject.activeInHierarchy)
                return Nothing();
            Direction end = enemy.facingSource ? enemy.facingSource.direction : FacingOf(companion);
            return SummonBeside(companion, companion.StartSummonPose, CompanionBC.kMinionPrefab, companion.RegisterMinion,
                                companion.GetMinionDestination, end);
        }

    }
}
