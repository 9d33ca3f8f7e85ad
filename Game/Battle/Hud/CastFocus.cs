using NorvoEngine;

namespace Battle
{
    // The battle HUD's mark of the character a cast is aimed at, pooled: it stands at the character's
    // centre while the cast lasts.
    public class CastFocus : MonoBehaviour
    {
        BattleCharacter focused;

        public void SetTarget(BattleCharacter character)
        {
            focused = character;
            if (!character)
            {
                gameObject.SetActive(false);
                return;
            }
            transform.position = character.GetCenter();
            gameObject.SetActive(true);
        }

        public BattleCharacter GetTarget() { return focused; }
    }
}
