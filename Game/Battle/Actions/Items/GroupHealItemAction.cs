using System.Collections;
using NorvoEngine;

namespace Battle
{
    // Heals every target: in battle those below their maximum HP, fully for amount -1, else by the
    // amount; in the world every target's health popup comes up first and each is healed without that
    // test.
    public class GroupHealItemAction : ItemAction
    {
        const float kBattleWait = 1.75f;
        const float kPopupLead = 1.625f; // the popups up before the heal
        const float kWorldWait = 1.5f;

        public int amount = -1;

        public override IEnumerator Perform() { return Run(controller ? HealAll() : HealAllInWorld()); }

        IEnumerator HealAll()
        {
            if (targets != null)
                foreach (BattleCharacter target in targets)
                {
                    ApplyHeal(target, amount, false);
                    PlayGemSound(target);
                }
            yield return new WaitForSeconds(kBattleWait);
        }

        IEnumerator HealAllInWorld()
        {
            if (targets != null)
                foreach (BattleCharacter target in targets)
                    ShowHealthPopup(target, true);
            yield return new WaitForSeconds(kPopupLead);
            if (icon)
                icon.gameObject.SetActive(false);
            if (targets != null)
                foreach (BattleCharacter target in targets)
                {
                    ApplyWorldHeal(target, amount, false);
                    PlayGemSound(target);
                }
            yield return new WaitForSeconds(kWorldWait);
            if (targets != null)
                foreach (BattleCharacter target in targets)
                    ShowHealthPopup(target, false);
        }
    }
}
