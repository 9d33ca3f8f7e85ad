using NorvoEngine;

namespace Battle
{
    // A pulsing overlay colour that a status effect asks its host to show; see BattleCharacter.PushTint.
    public class TintRequest
    {
        public LerpworkTweener tween; // null until shown
        public Color fromColor;
        public Color toColor;
        public float period = 0.75f; // seconds of one swing

        public TintRequest(Color fromColor, Color toColor, float period)
        {
            this.fromColor = fromColor;
            this.toColor = toColor;
            this.period = period;
        }
    }
}
