using System.Collections;
using NorvoEngine;

namespace Battle
{
    // Heals the first target: fully for amount -1, else the amount or, with percent, that share of its
    // maximum HP.
    public class HealItemAction : ItemAction
    {
        const float kBattleWait = 0.5f;
        const float kWorldWait = 1.5f;
        const float kAfterPopup = 0.25f;

        public int amount = -1;
        public bool percent;

        public override IEnumerator Perform() { return Run(controller ? InBattle() : InWorld()); }

        IEnumerator InBattle()
        {
            BattleCharacter target = FirstTarget();
            IEnumerator flight = IconFlight(target);
            while (flight.MoveNext())
                yield return flight.Current;
            ApplyHeal(target, amount, percent);
            yield return new WaitForSeconds(kBattleWait);
        }

        // The member's health popup stays up while the icon flies to it and the heal goes in.
        IEnumerator InWorld()
        {
            BattleCharacter target = FirstTarget();
            ShowHealthPopup(target, true);
            IEnumerator flight = IconFlight(target);
            while (flight.MoveNext())
                yield return flight.Current;
            ApplyWorldHeal(target, amount, percent);
            yield return new WaitForSeconds(kWorldWait);
            ShowHealthPopup(target, false);
            yield return new WaitForSeconds(kAfterPopup);
        }
    }
}
