using System.Collections;
using NorvoEngine;

namespace Battle
{
    // Heals every target below its maximum HP: fully for amount -1, else by the amount.
    public class GroupHealItemAction : ItemAction
    {
        public int amount = -1;

        public override IEnumerator Perform() { return Run(HealAll(controller ? 0.5f : 1.5f)); }

        IEnumerator HealAll(float wait)
        {
            if (targets != null)
                foreach (BattleCharacter target in targets)
                {
                    if (!controller)
                        HealItemAction.ShowWorldHealth(target);
                    ApplyHeal(target, amount, false);
                    PlayGemSound(target);
                }
            yield return new WaitForSeconds(wait);
        }
    }
}
