using System.Collections;
using NorvoEngine;

namespace Battle
{
    // The pooled health indicator over a party member: binds a member and flashes for a while. For now its
    // state, without the drawn arc and colour tweens.
    public class HealthRing : MonoBehaviour
    {
        const float kFlashStepSeconds = 0.2f; // one tween to the colour or back

        public PlayerCharacter member;
        public Color flashColour;
        float flashRemaining;

        public void SetCharacter(PlayerCharacter value) { member = value; }

        // The HP fraction the arc shows, 0 without a member.
        public float GetFraction()
        {
            BattleCharacter combatant = member ? member.GetCombatant() : null;
            return combatant && combatant.stats ? combatant.stats.GetHealthFraction() : 0f;
        }

        // There and back, looped 2 x times.
        public void Flash(Color colour, int times)
        {
            flashColour = colour;
            flashRemaining = 2 * kFlashStepSeconds * 2 * Mathf.Max(times, 0);
        }

        public bool IsFlashing() { return flashRemaining > 0f; }

        void Update()
        {
            if (flashRemaining > 0f)
                flashRemaining -= Time.deltaTime;
        }

        public IEnumerator WaitForFlash()
        {
            while (IsFlashing())
                yield return null;
        }
    }
}
