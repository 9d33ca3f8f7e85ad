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

        IEnumerator InWorld()
        {
            BattleCharacter target = FirstTarget();
            IEnumerator flight = IconFlight(target);
            while (flight.MoveNext())
                yield return flight.Current;
            ShowWorldHealth(target);
            ApplyHeal(target, amount, percent);
            yield return new WaitForSeconds(kWorldWait);
        }

        public static void ShowWorldHealth(BattleCharacter target)
        {
            PlayerCharacter member = target ? target.GetComponent<PlayerCharacter>() : null;
            if (member && member.healthTap)
                member.healthTap.Show(member.healthTap.showDuration);
        }
    }
}
