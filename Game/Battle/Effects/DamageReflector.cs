using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // Returns part of the damage its character receives to the attackers, as plain hits that are not
    // reflected again and cannot be blocked. Hits without a source action, or from an exempt action, are
    // not reflected.
    public class DamageReflector : MonoBehaviour
    {
        public BattleCharacter character;
        public float reflectFraction = 0.5f;
        BattleCharacter subscribed;

        void Awake()
        {
            if (!character)
                character = GetComponent<BattleCharacter>();
        }

        void OnEnable()
        {
            subscribed = character;
            if (subscribed)
                subscribed.AttackReceived += OnAttackReceived;
        }

        void OnDisable()
        {
            if (subscribed)
                subscribed.AttackReceived -= OnAttackReceived;
            subscribed = null;
        }

        // At least 1; halves round to the even neighbour.
        public static int ReflectedAmount(int damage, float fraction)
        {
            return Mathf.Max(1, Mathf.RoundToInt(damage * fraction));
        }

        void OnAttackReceived(int damage, bool blocked, List<BattleCharacter> attackers, IAction source)
        {
            if (source == null || source.CounterExempt != 0 || attackers == null)
                return;
            int reflected = ReflectedAmount(damage, reflectFraction);
            foreach (BattleCharacter attacker in attackers.ToArray())
                if (attacker && attacker != character)
                    attacker.TakeDamage(new DamageResult(reflected, false), false);
        }
    }
}
