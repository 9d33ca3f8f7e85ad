using NorvoEngine;

namespace Battle
{
    // Gives a broken gem a chance each turn to come back with 1 HP.
    public class AutoRestoreEffect : StatusEffect
    {
        public const int kDefaultRestoreChance = 25;

        public int restoreChance = kDefaultRestoreChance; // percent per turn

        // Only a gem can be restored: on any other host (a badge worn by a member who is no gem) the effect
        // has nothing to do, and it goes at its first turn.
        protected override void OnTurn()
        {
            GemBC gem = host as GemBC;
            if (!gem)
            {
                Remove();
                return;
            }
            if (!host.combatFlags.knockedOut)
                return;
            if (NorvoEngine.Random.Range(0, 100) >= restoreChance)
                return;
            gem.StartRestore();
            host.combatFlags.knockedOut = false;
            host.combatFlags.active = true;
            if (host.stats)
                host.stats.SetHP(1);
            Remove();
        }
    }
}
