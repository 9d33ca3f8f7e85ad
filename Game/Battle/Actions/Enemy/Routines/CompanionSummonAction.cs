using System.Collections.Generic;

namespace Battle
{
    // A part of the three-part boss has its companion, the boss body, call a minion: the part's summon of
    // SummonMinionAction (spawnFrame 23 of the body's clip, beside the body, then to its slot). It takes
    // no other user.
    public class CompanionSummonAction : SummonMinionAction
    {
        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            colourBoss = null;
        }

        protected override string AcceptedUsers() { return "that is a part of the three-part boss"; }
    }
}
