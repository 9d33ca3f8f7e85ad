using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // Carries out one equipped badge on its wearer: permanent effects at once, triggered ones when their
    // battle event happens and their chance roll succeeds. Destroying it takes back what it applied: the
    // permanent effects once and each triggered one as often as it acted. The stats' battle reset wipes
    // multipliers and factors, so the permanent ones of those are applied again after it.
    public class CharacterBadge : MonoBehaviour
    {
        const int kDropItemKey = 5;

        public BattleCharacter character;
        public Badge badge;
        public bool quitting;
        readonly List<BadgeEffectCondition> subscribed = new List<BadgeEffectCondition>();
        readonly Dictionary<BadgeEffect, int> timesApplied = new Dictionary<BadgeEffect, int>();
        BattleController controller;
        GemBC gem;
        CharacterStats resetSource;

        void Awake()
        {
            if (!character)
                character = GetComponent<BattleCharacter>();
            Setup();
        }

        void OnApplicationQuit() { quitting = true; }

        void OnDestroy() { Teardown(); }

        public void SetBadge(Badge value)
        {
            if (value == badge)
                return;
            badge = value;
            Setup();
        }

        public void Setup()
        {
            if (!badge || subscribed.Count > 0 || timesApplied.Count > 0)
                return;
            if (character && character.stats && !resetSource)
            {
                resetSource = character.stats;
                resetSource.BattleReset += OnStatsReset;
            }
            foreach (BadgeEffect effect in badge.effects)
            {
                if (effect == null)
                    continue;
                if (effect.condition == BadgeEffectCondition.Permanent)
                    Apply(effect, null);
                else if (!subscribed.Contains(effect.condition))
                    Subscribe(effect.condition);
            }
        }

        void Subscribe(BadgeEffectCondition condition)
        {
            switch (condition)
            {
            case BadgeEffectCondition.TargetHit:
            case BadgeEffectCondition.AttackReceived:
            case BadgeEffectCondition.AttackBlocked:
            case BadgeEffectCondition.Defeated:
                if (!character)
                    return;
                break;
            case BadgeEffectCondition.BattleStarted:
            case BadgeEffectCondition.PartyTurnStarted:
                if (!BattleController.Instance)
                {
                    Debug.LogError("CharacterBadge " + name + ": no battle controller for a badge's battle event");
                    return;
                }
                break;
            default:
                return;
            }
            subscribed.Add(condition);
            // One handler per event, however many conditions share it.
            if (condition == BadgeEffectCondition.TargetHit)
                character.TargetHit += OnTargetHit;
            else if (condition == BadgeEffectCondition.Defeated)
                character.Defeated += OnDefeated;
            else if (condition == BadgeEffectCondition.AttackReceived ||
                     condition == BadgeEffectCondition.AttackBlocked)
            {
                bool both = subscribed.Contains(BadgeEffectCondition.AttackReceived) &&
                            subscribed.Contains(BadgeEffectCondition.AttackBlocked);
                if (!both)
                    character.AttackReceived += OnAttackReceived;
            }
            else
            {
                controller = BattleController.Instance;
                if (condition == BadgeEffectCondition.BattleStarted)
                {
                    controller.BattleStarted += OnBattleStarted;
                    // A gem put back together mid-battle starts its battle again.
                    gem = character as GemBC;
                    if (gem)
                        gem.Restored += OnGemRestored;
                }
                else
                    controller.PartyTurnStarted += OnPartyTurnStarted;
            }
        }

        void Unsubscribe()
        {
            if (character)
            {
                character.TargetHit -= OnTargetHit;
                character.Defeated -= OnDefeated;
                character.AttackReceived -= OnAttackReceived;
            }
            if (controller)
            {
                controller.BattleStarted -= OnBattleStarted;
                controller.PartyTurnStarted -= OnPartyTurnStarted;
            }
            if (gem)
                gem.Restored -= OnGemRestored;
            gem = null;
            subscribed.Clear();
            if (resetSource)
                resetSource.BattleReset -= OnStatsReset;
            resetSource = null;
        }

        static bool ResetByStats(BadgeEffectType type)
        {
            return type == BadgeEffectType.StatMultiplier || type == BadgeEffectType.AttackFactorVs ||
                   type == BadgeEffectType.DefenseFactorVs || type == BadgeEffectType.CritFactorVs;
        }

        void OnStatsReset()
        {
            var wiped = new List<BadgeEffect>();
            foreach (BadgeEffect effect in timesApplied.Keys)
                if (ResetByStats(effect.type))
                    wiped.Add(effect);
            foreach (BadgeEffect effect in wiped)
            {
                timesApplied.Remove(effect);
                if (effect.condition == BadgeEffectCondition.Permanent)
                    Apply(effect, null);
            }
        }

        void OnTargetHit(int damage, bool critical, BattleCharacter target)
        {
            if (target && target.stats && target.stats.values.currentHP != 0)
                Trigger(BadgeEffectCondition.TargetHit, target, critical);
        }

        void OnAttackReceived(int damage, bool blocked, List<BattleCharacter> attackers, IAction action)
        {
            BattleCharacter first = attackers != null && attackers.Count > 0 ? attackers[0] : null;
            if (subscribed.Contains(BadgeEffectCondition.AttackReceived))
                Trigger(BadgeEffectCondition.AttackReceived, first, false);
            if (blocked && subscribed.Contains(BadgeEffectCondition.AttackBlocked))
                Trigger(BadgeEffectCondition.AttackBlocked, first, false);
        }

        void OnDefeated(BattleCharacter defeated) { Trigger(BadgeEffectCondition.Defeated, null, false); }
        void OnBattleStarted() { Trigger(BadgeEffectCondition.BattleStarted, null, false); }
        void OnGemRestored(GemBC restored)
        {
            if (restored && restored.inBattleStance)
                Trigger(BadgeEffectCondition.BattleStarted, null, false);
        }

        void OnPartyTurnStarted() { Trigger(BadgeEffectCondition.PartyTurnStarted, null, false); }

        public void Trigger(BadgeEffectCondition condition, BattleCharacter other, bool critical)
        {
            if (!badge)
                return;
            foreach (BadgeEffect effect in badge.effects)
            {
                if (effect == null || effect.condition != condition)
                    continue;
                int roll = NorvoEngine.Random.Range(0, 100);
                if (roll >= effect.percent)
                    continue;
                if (condition == BadgeEffectCondition.TargetHit && effect.criticalOnly && !critical)
                    continue;
                Apply(effect, other);
            }
        }

        void Apply(BadgeEffect effect, BattleCharacter other)
        {
            int count;
            timesApplied.TryGetValue(effect, out count);
            timesApplied[effect] = count + 1;
            ApplyEffect(effect, other, 1);
        }

        void Teardown()
        {
            if (quitting || !character)
                return;
            foreach (KeyValuePair<BadgeEffect, int> applied in timesApplied)
                for (int i = 0; i < applied.Value; i++)
                    ApplyEffect(applied.Key, null, -1);
            timesApplied.Clear();
            Unsubscribe();
        }

        // sign is 1 to apply and -1 to take back; effects that cannot be taken back ignore -1.
        public void ApplyEffect(BadgeEffect effect, BattleCharacter other, int sign)
        {
            if (effect == null || !character)
                return;
            CharacterStats stats = character.stats;
            switch (effect.type)
            {
            case BadgeEffectType.AddStatusEffect:
                BattleCharacter receiver = effect.onTarget ? other : character;
                Type effectClass = EffectClass(effect.statusEffect);
                if (sign > 0 && receiver && effectClass != null && !effect.colours.Contains(receiver.color))
                    receiver.AddStatusEffect(effectClass, effect.value, null);
                break;
            case BadgeEffectType.StatMultiplier:
                if (stats)
                    stats.AddMultiplier(effect.statKind, sign * effect.value * 0.01f);
                break;
            case BadgeEffectType.Drops:
                if (sign > 0 && other)
                    DamageCalculator.SpawnDropsByKey(kDropItemKey, effect.value, other);
                break;
            case BadgeEffectType.XPMultiplier:
                CharacterLevel level = GetComponent<CharacterLevel>();
                if (level)
                    level.SetXPMultiplier(level.xpMultiplier + sign * effect.value * 0.01f);
                break;
            case BadgeEffectType.AttackFactorVs:
            case BadgeEffectType.DefenseFactorVs:
            case BadgeEffectType.CritFactorVs:
                if (stats)
                    for (int i = 0; i < effect.colours.Count && i < effect.percents.Count; i++)
                        AddFactor(stats, effect.type, effect.colours[i], sign * effect.percents[i] * 0.01f);
                break;
            case BadgeEffectType.EffectResistance:
                Type resisted = EffectClass(effect.statusEffect);
                if (resisted != null)
                    character.AddEffectResistance(resisted, sign * effect.percent);
                break;
            case BadgeEffectType.KindResistance:
                character.AddKindResistance(effect.statusType, sign * effect.percent);
                break;
            case BadgeEffectType.Heal:
                if (sign > 0)
                    HealWearer(effect.value);
                break;
            }
        }

        // A wearer standing in its default clip shows the heal and then idles afresh.
        void HealWearer(int amount)
        {
            TimelineAnimation.CompAnimationController shown = character.animation;
            bool idling = shown && shown.CurrentClip != null && shown.CurrentClip == shown.DefaultClip;
            character.Heal(amount);
            if (idling)
                character.PlayIdle(true);
        }

        static void AddFactor(CharacterStats stats, BadgeEffectType type, Flow.CharacterColor colour, float delta)
        {
            if (type == BadgeEffectType.AttackFactorVs)
                stats.AddAttackFactorVs(colour, delta);
            else if (type == BadgeEffectType.DefenseFactorVs)
                stats.AddDefenseFactorVs(colour, delta);
            else
                stats.AddCritFactorVs(colour, delta);
        }

        // Badge data names a status-effect class by its name.
        static Type EffectClass(string className)
        {
            if (string.IsNullOrEmpty(className))
                return null;
            Type found = typeof(StatusEffect).Assembly.GetType("Battle." + className, false);
            if (found == null || !typeof(StatusEffect).IsAssignableFrom(found))
            {
                Debug.LogError("CharacterBadge: no status effect named " + className);
                return null;
            }
            return found;
        }
    }
}
