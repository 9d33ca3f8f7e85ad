using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // The HUD's card of one party member, pooled, with its own touch item, an experience bar and a health
    // bar. Each bar's width at wake-up is its full width; a bound member's level progress and health
    // fraction fill that share of it. A rewarded member's bars slide from the old value to the new one.
    public class CharacterHealthWidget : MonoBehaviour
    {
        // Seconds of game time, and the ease of the slide.
        public const float kBarSlideTime = 0.75f;
        const EaseKind kBarSlideEase = (EaseKind)2;
        const string kBarValueProperty = "Value";

        public PlayerCharacter member;
        public sp2dUIItem touchItem;
        public GaugeBar experienceBar;
        public GaugeBar healthBar;
        float experienceWidth;
        float healthWidth;
        bool measured;

        void Awake()
        {
            if (!touchItem)
                touchItem = GetComponent<sp2dUIItem>();
            Measure();
        }

        // Once, before the first fill: a pooled card is bound before it first wakes.
        void Measure()
        {
            if (measured)
                return;
            measured = true;
            experienceWidth = FullWidth(experienceBar);
            healthWidth = FullWidth(healthBar);
        }

        // A bar that has not woken yet knows its width from its sprite only.
        static float FullWidth(GaugeBar bar)
        {
            if (!bar)
                return 0f;
            return bar.sprite ? bar.Width : bar.GetValue();
        }

        public void SetCharacter(PlayerCharacter value)
        {
            member = value;
            if (!member)
                return;
            if (experienceBar)
                experienceBar.SetValue(ExperienceFill());
            if (healthBar)
                healthBar.SetValue(HealthFill());
        }

        public sp2dUIItem GetTouchItem()
        {
            if (!touchItem)
                touchItem = GetComponent<sp2dUIItem>();
            return touchItem;
        }

        // No fill at the last level, as there is nothing left to gain.
        public float ExperienceFill()
        {
            Measure();
            CharacterLevel level = member ? member.characterLevel : null;
            if (!level || level.IsMaxLevel())
                return 0f;
            return experienceWidth * Mathf.Clamp01(level.GetLevelProgress());
        }

        public float HealthFill()
        {
            Measure();
            CharacterStats stats = member && member.combatant ? member.combatant.stats : null;
            return stats ? healthWidth * Mathf.Clamp01(stats.GetHealthFraction()) : 0f;
        }

        // The bar shows its new fill and slides to it from the given one.
        public LerpworkTweener SlideBar(GaugeBar bar, float from, float to)
        {
            if (!bar)
                return null;
            bar.SetValue(to);
            return Lerpwork.From(bar, kBarSlideTime,
                                 new LerpworkParams().Prop(kBarValueProperty, from).Ease(kBarSlideEase));
        }
    }
}
