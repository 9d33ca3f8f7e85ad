using NorvoEngine;

namespace Battle
{
    // Gives a broken gem a chance each turn to come back with 1 HP.
    public class AutoRestoreEffect : StatusEffect
    {
        public const int kDefaultRestoreChance = 25;

        public int restoreChance = kDefaultRestoreChance; // percent per turn

        protected override void OnTurn()
        {
            if (!host.combatFlags.knockedOut)
                return;
            if (NorvoEngine.Random.Range(0, 100) >= restoreChance)
                return;
            GemBC gem = host as GemBC;
            if (!gem)
            {
                Debug.LogError("AutoRestoreEffect on " + host.name + ": only a gem can be restored");
                return;
            }
            gem.StartRestore();
            host.combatFlags.knockedOut = false;
            host.combatFlags.active = true;
            if (host.stats)
                host.stats.SetHP(1);
            Remove();
        }
    }
}
