using System.Collections;
using System.Collections.Generic;

namespace Battle
{
    // The action in which the user's whole living side attacks together: each target takes one hit whose
    // attack is the attackers' averaged attack times powerFactor. powerFactor is a field initialiser, so a
    // new instance has it before BattleAction's own construction runs.
    public class GroupAttackAction : BattleAction
    {
        public float powerFactor = 1.0f;

        public override IEnumerator Perform()
        {
            if (!user || targets == null)
                yield break;
            List<BattleCharacter> attackers =
                controller ? controller.GetSide(user, true) : new List<BattleCharacter> {user};
            foreach (BattleCharacter target in targets.ToArray())
                if (target)
                    GroupAttack(attackers, target, powerFactor, false, false);
        }
    }
}
