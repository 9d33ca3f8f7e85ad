using Flow;
using NorvoEngine;

namespace Battle
{
    // What the status-effect kinds share: the live tuning asset, their sounds and the stored multipliers.
    public static class EffectSupport
    {
        static BattleSettings fallback;

        // The live asset; without one a default asset stands in, so amounts stay those of a new asset.
        public static BattleSettings Settings()
        {
            BattleSettings live = BattleSettings.Instance;
            if (live)
                return live;
            if (!fallback)
            {
                Debug.LogError("Status effects: no battle settings are loaded; the default amounts apply");
                fallback = ScriptableObject.CreateInstance<BattleSettings>();
            }
            return fallback;
        }

        // Starts an overlay's routine on the battle controller, so that it runs on after the effect that
        // started it is gone; nothing without a battle.
        public static void RunOnBattle(System.Collections.IEnumerator routine)
        {
            BattleController runner = BattleController.Instance;
            if (runner)
                runner.StartCoroutine(routine);
        }

        public static void PlaySound(string clipName)
        {
            SoundManager.GetInstance().PlayClipByName(clipName, 1f, false, 0f, 128, SoundManager.EffectsGroup);
        }

        // The sound of a status that hurts at each turn start, and its tint pulse on the host from one
        // colour to the other; null without a host.
        public static TintRequest StartPulse(BattleCharacter host, string sound, Color from, Color to)
        {
            PlaySound(sound);
            return host ? host.PushTint(from, to, EffectLook.kPulseSeconds) : null;
        }

        // The delta goes onto the stored value and comes off it again, so a clamp on reading never
        // changes where the multiplier returns to.
        public static void AddMultiplier(BattleCharacter host, CharacterStatsType kind, float delta)
        {
            if (host && host.stats)
                host.stats.AddMultiplier(kind, delta);
        }

        public static string IconOr(string given, string own) { return string.IsNullOrEmpty(given) ? own : given; }
    }
}
