using NorvoEngine;

namespace Battle
{
    // Takes damagePerTurn HP from its character at every round (BattleBegun) for turnsLeft rounds, then
    // goes; it goes too when its character falls to 0 HP or the battle ends. -1 turns: every round until
    // one of those. Added by whoever needs it, which then calls Setup.
    public class DamageOverTime : MonoBehaviour
    {
        public BattleController controller;
        public BattleCharacter host;
        public bool isQuitting;
        public int turnsLeft = 3;
        public int damagePerTurn = 2;
        bool removed;

        protected virtual void Awake() { host = GetComponent<BattleCharacter>(); }

        public void Setup(BattleController battle, int turns)
        {
            Unsubscribe();
            controller = battle;
            turnsLeft = turns;
            if (!controller)
            {
                Debug.LogError("DamageOverTime " + name + ": needs a battle controller to count its turns");
                return;
            }
            // Method groups of virtual methods: a subclass's override is what the events call.
            controller.BattleBegun += OnTurn;
            controller.BattleEnded += HandleBattleEnded;
        }

        // A count of 0 has run out: it goes without a hit rather than turning endless at -1.
        public virtual void OnTurn()
        {
            if (!host || !host.stats || turnsLeft == 0)
            {
                Remove();
                return;
            }
            if (turnsLeft > 0)
                --turnsLeft;
            host.TakeDamage(new DamageResult(damagePerTurn, false), false);
            bool fallen = host.stats.values.currentHP <= 0;
            if (fallen)
                host.ClearStatusEffects();
            if (turnsLeft != 0 && !fallen)
                return;
            Remove();
        }

        public virtual void OnBattleEnded() { Remove(); }

        public virtual void Remove()
        {
            if (removed)
                return;
            removed = true;
            Unsubscribe();
            Destroy(this);
        }

        void HandleBattleEnded(BattleResult result) { OnBattleEnded(); }

        void Unsubscribe()
        {
            if (!controller)
                return;
            controller.BattleBegun -= OnTurn;
            controller.BattleEnded -= HandleBattleEnded;
        }

        void OnApplicationQuit() { isQuitting = true; }

        void OnDestroy()
        {
            if (!isQuitting)
                Unsubscribe();
        }
    }
}
