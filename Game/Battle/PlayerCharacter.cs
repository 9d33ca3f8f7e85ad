using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // A party member: which character it is and its combatant. For now what the battle controller uses.
    public class PlayerCharacter : MonoBehaviour
    {
        static readonly Color kGreyTint = new Color(0.5f, 0.5f, 0.5f, 1f);

        public Character character;
        public BattleCharacter combatant;
        bool greyed;

        void Awake()
        {
            if (!combatant)
                combatant = GetComponent<BattleCharacter>();
        }

        public Character GetCharacter() { return character; }

        public BattleCharacter GetCombatant()
        {
            if (!combatant)
                combatant = GetComponent<BattleCharacter>();
            return combatant;
        }

        public bool IsGreyed() { return greyed; }

        // Greyed while the member cannot be chosen.
        public void SetGreyed(bool value)
        {
            if (value == greyed)
                return;
            greyed = value;
            BattleCharacter member = GetCombatant();
            TintableAnimationController look = member ? member.animation : null;
            if (look)
                look.SetOverlayColor(value ? kGreyTint : Color.clear);
        }
    }
}
