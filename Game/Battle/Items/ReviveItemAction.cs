using System.Collections;

namespace Battle
{
    // Brings the first target back: a broken gem starts its restore; then the heal rule.
    public class ReviveItemAction : ItemAction
    {
        public int amount = -1;
        public bool percent;

        public override IEnumerator Perform() { return Run(Revive()); }

        IEnumerator Revive()
        {
            BattleCharacter target = FirstTarget();
            IEnumerator flight = IconFlight(target);
            while (flight.MoveNext())
                yield return flight.Current;
            GemBC gem = target as GemBC;
            if (gem && gem.stats && gem.stats.values.currentHP == 0)
                gem.StartRestore();
            ApplyHeal(target, amount, percent);
        }
    }
}
