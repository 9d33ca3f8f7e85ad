using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // Beside a character: how much damage each attacker has dealt to it in this battle, so an enemy can
    // strike back at whoever hurt it most. Forgets everything at its character's defeat, at the battle's
    // end and when disabled; drops an attacker at once when that attacker is defeated. Every attacker in
    // the table has OnAttackerDefeated subscribed exactly once. Attackers keep the order they came in.
    public class AttackerLedger : MonoBehaviour
    {
        public BattleCharacter host;
        readonly Dictionary<BattleCharacter, int> damageByAttacker = new Dictionary<BattleCharacter, int>();
        readonly List<BattleCharacter> attackerOrder = new List<BattleCharacter>();
        BattleController subscribedController;

        void Awake()
        {
            if (!host)
                host = GetComponent<BattleCharacter>();
        }

        void OnEnable()
        {
            if (!host)
                return;
            host.AttackReceived += OnAttackReceived;
            host.Defeated += OnHostDefeated;
            subscribedController = BattleController.Instance;
            if (subscribedController)
                subscribedController.BattleFinished += OnBattleFinished;
        }

        void OnDisable()
        {
            if (host)
            {
                host.AttackReceived -= OnAttackReceived;
                host.Defeated -= OnHostDefeated;
            }
            if (subscribedController)
                subscribedController.BattleFinished -= OnBattleFinished;
            subscribedController = null;
            Clear();
        }

        // Each attacker of the list is credited with the whole amount.
        void OnAttackReceived(int amount, bool blocked, List<BattleCharacter> attackers, IAction action)
        {
            if (attackers == null)
                return;
            foreach (BattleCharacter attacker in attackers.ToArray())
                AddDamage(attacker, amount);
        }

        void OnHostDefeated(BattleCharacter character) { Clear(); }

        void OnBattleFinished() { Clear(); }

        void OnAttackerDefeated(BattleCharacter attacker)
        {
            attacker.Defeated -= OnAttackerDefeated;
            damageByAttacker.Remove(attacker);
            attackerOrder.Remove(attacker);
        }

        public void AddDamage(BattleCharacter attacker, int amount)
        {
            if (!attacker)
                return;
            int total;
            if (damageByAttacker.TryGetValue(attacker, out total))
            {
                damageByAttacker[attacker] = total + amount;
                return;
            }
            damageByAttacker[attacker] = amount;
            attackerOrder.Add(attacker);
            attacker.Defeated += OnAttackerDefeated;
        }

        public int GetTotal(BattleCharacter attacker)
        {
            int total;
            return attacker && damageByAttacker.TryGetValue(attacker, out total) ? total : 0;
        }

        // The first attacker with the largest positive total; null when none dealt anything.
        public BattleCharacter GetTopAttacker()
        {
            BattleCharacter top = null;
            int best = 0;
            foreach (BattleCharacter attacker in attackerOrder)
            {
                int total = damageByAttacker[attacker];
                if (total > best)
                {
                    best = total;
                    top = attacker;
                }
            }
            return top;
        }

        // Equal totals keep the order the attackers came in.
        public List<BattleCharacter> GetAttackersSorted(bool ascending)
        {
            var sorted = new List<BattleCharacter>(attackerOrder);
            var keyed = new List<KeyValuePair<int, BattleCharacter>>();
            for (int i = 0; i < sorted.Count; ++i)
                keyed.Add(new KeyValuePair<int, BattleCharacter>(i, sorted[i]));
            keyed.Sort((a, b) => {
                int byTotal = damageByAttacker[a.Value].CompareTo(damageByAttacker[b.Value]);
                if (!ascending)
                    byTotal = -byTotal;
                return byTotal != 0 ? byTotal : a.Key.CompareTo(b.Key);
            });
            sorted.Clear();
            foreach (KeyValuePair<int, BattleCharacter> entry in keyed)
                sorted.Add(entry.Value);
            return sorted;
        }

        // Only while the game runs: editor tools disabling the component keep the table.
        public void Clear()
        {
            if (!BattlePlayState.isPlaying())
                return;
            foreach (BattleCharacter attacker in attackerOrder)
                if (attacker)
                    attacker.Defeated -= OnAttackerDefeated;
            damageByAttacker.Clear();
            attackerOrder.Clear();
        }
    }
}
