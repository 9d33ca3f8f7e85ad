using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // A bar bound to a character's hit points: its width is the full width times the health fraction,
    // refreshed whenever the character's stats change.
    public class HealthBarFollower : MonoBehaviour
    {
        public sp2dBaseSprite gauge;
        public GaugeBar bar;
        public BattleCharacter character;
        public float fullWidth;
        CharacterStats subscribed;

        void Awake()
        {
            sp2dNineSliceSprite sliced = gauge as sp2dNineSliceSprite;
            if (sliced)
                fullWidth = sliced.Dimensions.x;
        }

        void OnEnable()
        {
            Subscribe(character);
            if (character)
                Refresh();
        }

        void Start()
        {
            if (character)
                Refresh();
        }

        void OnDisable() { Subscribe(null); }

        public void SetCharacter(BattleCharacter value)
        {
            if (value == character)
                return;
            character = value;
            if (isActiveAndEnabled)
                Subscribe(character);
            if (character)
                Refresh();
        }

        void Subscribe(BattleCharacter target)
        {
            if (subscribed)
                subscribed.StatsChanged -= Refresh;
            subscribed = target ? target.stats : null;
            if (subscribed)
                subscribed.StatsChanged += Refresh;
        }

        public void Refresh()
        {
            if (bar && character && character.stats)
                bar.SetValue(fullWidth * character.stats.GetHealthFraction());
        }

        public float GetFullWidth() { return fullWidth; }

        public void SetFullWidth(float value)
        {
            if (value == fullWidth)
                return;
            fullWidth = value;
            Refresh();
        }
    }
}
