using System;
using System.Collections.Generic;
using Flow;
using NorvoEngine;

namespace Battle
{
    // The stat block of a combatant: stored values with integer bonuses, float multipliers (the attack,
    // defense and critical ones clamped where they are read) and factor tables against the colour of
    // the other character. Every change raises StatsChanged. Init runs when the component wakes.
    // Main thread only.
    public class CharacterStats : MonoBehaviour
    {
        // Where the attack, defense and critical multipliers are clamped when read.
        public const float kMinMultiplier = 0.1f;
        public const float kMaxMultiplier = 3.0f;
        public const float kMaxCritMultiplier = 2.0f;
        const int kStatKinds = 4;

        public BattleCharacter character;
        public CharacterStatsData values = new CharacterStatsData();
        Dictionary<CharacterColor, float> attackFactorVs;
        Dictionary<CharacterColor, float> defenseFactorVs;
        Dictionary<CharacterColor, float> critFactorVs;
        public event Action StatsChanged;
        // After ResetForBattle put the multipliers and factors back to neutral (worn badges re-apply theirs).
        public event Action BattleReset;
        int[] initialValues = new int[kStatKinds];
        int[] bonus = new int[kStatKinds];
        float hpMultiplier = 1.0f;
        float attackMultiplier = 1.0f;
        float defenseMultiplier = 1.0f;
        float critMultiplier = 1.0f;

        static readonly CharacterColor[] allColours = (CharacterColor[])Enum.GetValues(typeof(CharacterColor));

        void Awake() { Init(); }

        public void Init()
        {
            if (!character)
                character = GetComponent<BattleCharacter>();
            initialValues[0] = values.maxHP;
            initialValues[1] = values.attack;
            initialValues[2] = values.defense;
            initialValues[3] = values.critical;
            attackFactorVs = NeutralTable();
            defenseFactorVs = NeutralTable();
            critFactorVs = NeutralTable();
            ResetForBattle();
        }

        static Dictionary<CharacterColor, float> NeutralTable()
        {
            var table = new Dictionary<CharacterColor, float>();
            foreach (CharacterColor colour in allColours)
                table[colour] = 1.0f;
            return table;
        }

        // The one rounding rule of every scaled stat: a change of less than a point still moves the stat
        // one point that way; larger results round to nearest, halves to even.
        public static int ScaleStat(int value, float multiplier)
        {
            float s = (float)(value * multiplier);
            float down = value - s;
            if (down > 0 && down < 1)
                return (int)Math.Floor(s);
            float up = s - value;
            if (up > 0 && up < 1)
                return (int)Math.Ceiling(s);
            return (int)Math.Round((double)s, MidpointRounding.ToEven);
        }

        int StoredValue(CharacterStatsType kind)
        {
            switch (kind)
            {
            case CharacterStatsType.MaxHP:
                return values.maxHP;
            case CharacterStatsType.Attack:
                return values.attack;
            case CharacterStatsType.Defense:
                return values.defense;
            default:
                return values.critical;
            }
        }

        // Kinds outside 0-3 read as the critical stat.
        static int Index(CharacterStatsType kind) { return IsStatKind(kind) ? (int)kind : 3; }

        static bool IsStatKind(CharacterStatsType kind)
        {
            return kind >= CharacterStatsType.MaxHP && kind <= CharacterStatsType.Critical;
        }

        public float GetStat(CharacterStatsType kind) { return StoredValue(kind) + bonus[Index(kind)]; }

        public int GetMaxHP() { return ScaleStat(values.maxHP + bonus[0], hpMultiplier); }
        public int GetEffectiveAttack() { return ScaleStat(values.attack + bonus[1], GetAttackMultiplier()); }
        public int GetEffectiveDefense() { return ScaleStat(values.defense + bonus[2], GetDefenseMultiplier()); }
        public int GetEffectiveCrit() { return ScaleStat(values.critical + bonus[3], GetCritMultiplier()); }

        public void SetHP(int hp)
        {
            if (hp == values.currentHP)
                return;
            int max = GetMaxHP();
            values.currentHP = hp > max ? max : hp < 0 ? 0 : hp;
            RaiseStatsChanged();
        }

        // 0 while the maximum is 0 or below: no fraction of nothing.
        public float GetHealthFraction()
        {
            int max = GetMaxHP();
            return max > 0 ? (float)values.currentHP / max : 0.0f;
        }

        public void SetValues(CharacterStatsData source)
        {
            if (source == null)
                return;
            values.maxHP = source.maxHP;
            values.attack = source.attack;
            values.defense = source.defense;
            values.critical = source.critical;
            values.currentHP = source.currentHP;
            RaiseStatsChanged();
        }

        public void AddToStatValue(CharacterStatsType kind, int amount)
        {
            if (amount == 0)
                return;
            switch (kind)
            {
            case CharacterStatsType.MaxHP:
                values.maxHP += amount;
                break;
            case CharacterStatsType.Attack:
                values.attack += amount;
                break;
            case CharacterStatsType.Defense:
                values.defense += amount;
                break;
            case CharacterStatsType.Critical:
                values.critical += amount;
                break;
            }
            Debug.Log(OwnerName() + ": " + kind + " " + (amount > 0 ? "+" : "") + amount);
            RaiseStatsChanged();
        }

        public void AddBonus(CharacterStatsType kind, int amount)
        {
            if (amount == 0)
                return;
            if (IsStatKind(kind))
                bonus[(int)kind] += amount;
            RaiseStatsChanged();
        }

        public void ResetCurrentValues()
        {
            values.maxHP = initialValues[0];
            values.attack = initialValues[1];
            values.defense = initialValues[2];
            values.critical = initialValues[3];
            RaiseStatsChanged();
        }

        public float GetAttackMultiplier() { return Mathf.Clamp(attackMultiplier, kMinMultiplier, kMaxMultiplier); }
        public float GetDefenseMultiplier() { return Mathf.Clamp(defenseMultiplier, kMinMultiplier, kMaxMultiplier); }
        public float GetCritMultiplier() { return Mathf.Clamp(critMultiplier, kMinMultiplier, kMaxCritMultiplier); }
        // As stored: the HP multiplier is never clamped.
        public float GetHPMultiplier() { return hpMultiplier; }

        public void SetAttackMultiplier(float value) { SetMultiplier(ref attackMultiplier, value, "attack"); }
        public void SetDefenseMultiplier(float value) { SetMultiplier(ref defenseMultiplier, value, "defense"); }
        public void SetCritMultiplier(float value) { SetMultiplier(ref critMultiplier, value, "critical"); }

        void SetMultiplier(ref float stored, float value, string what)
        {
            if (!IsFinite(value, what + " multiplier"))
                return;
            if (value == stored)
                return;
            stored = value;
            RaiseStatsChanged();
        }

        public void AddMultiplier(CharacterStatsType kind, float delta)
        {
            if (IsStatKind(kind))
            {
                if (!IsFinite(delta, kind + " multiplier change"))
                    return;
                float shown;
                switch (kind)
                {
                case CharacterStatsType.MaxHP:
                    if (!IsFinite(hpMultiplier + delta, kind + " multiplier"))
                        return;
                    hpMultiplier += delta;
                    shown = hpMultiplier;
                    break;
                case CharacterStatsType.Attack:
                    if (!IsFinite(attackMultiplier + delta, kind + " multiplier"))
                        return;
                    attackMultiplier += delta;
                    shown = GetAttackMultiplier();
                    break;
                case CharacterStatsType.Defense:
                    if (!IsFinite(defenseMultiplier + delta, kind + " multiplier"))
                        return;
                    defenseMultiplier += delta;
                    shown = GetDefenseMultiplier();
                    break;
                default:
                    if (!IsFinite(critMultiplier + delta, kind + " multiplier"))
                        return;
                    critMultiplier += delta;
                    shown = GetCritMultiplier();
                    break;
                }
                Debug.Log(OwnerName() + ": " + kind + " multiplier " + Percent(shown) + "%");
            }
            RaiseStatsChanged();
        }

        public float GetAttackFactorVs(CharacterColor colour) { return Entry(attackFactorVs, colour); }
        public float GetDefenseFactorVs(CharacterColor colour) { return Entry(defenseFactorVs, colour); }
        public float GetCritFactorVs(CharacterColor colour) { return Entry(critFactorVs, colour); }

        public void AddAttackFactorVs(CharacterColor colour, float delta)
        {
            AddFactor(ref attackFactorVs, colour, delta, "attack");
        }
        public void AddDefenseFactorVs(CharacterColor colour, float delta)
        {
            AddFactor(ref defenseFactorVs, colour, delta, "defense");
        }
        public void AddCritFactorVs(CharacterColor colour, float delta)
        {
            AddFactor(ref critFactorVs, colour, delta, "critical");
        }

        // Tables exist once Init ran; a colour outside the enum reads neutral.
        static float Entry(Dictionary<CharacterColor, float> table, CharacterColor colour)
        {
            float factor;
            return table != null && table.TryGetValue(colour, out factor) ? factor : 1.0f;
        }

        void AddFactor(ref Dictionary<CharacterColor, float> table, CharacterColor colour, float delta, string what)
        {
            float entry = Entry(table, colour) + delta;
            if (!IsFinite(delta, what + " factor change") || !IsFinite(entry, what + " factor"))
                return;
            if (table == null)
                table = NeutralTable();
            table[colour] = entry;
            Debug.Log(OwnerName() + ": " + what + " factor vs " + colour + " " + Percent(entry) + "%");
            RaiseStatsChanged();
        }

        public void ResetForBattle()
        {
            if (!BattlePlayState.isPlaying())
                return;
            hpMultiplier = 1.0f;
            attackMultiplier = 1.0f;
            defenseMultiplier = 1.0f;
            critMultiplier = 1.0f;
            if (attackFactorVs != null)
            {
                foreach (CharacterColor colour in new List<CharacterColor>(attackFactorVs.Keys))
                {
                    attackFactorVs[colour] = 1.0f;
                    if (defenseFactorVs != null)
                        defenseFactorVs[colour] = 1.0f;
                    if (critFactorVs != null)
                        critFactorVs[colour] = 1.0f;
                }
            }
            values.currentHP = GetMaxHP();
            Action reset = BattleReset;
            if (reset != null)
                reset();
            RaiseStatsChanged();
        }

        public void RaiseStatsChanged()
        {
            // The delegate is immutable: callbacks added during the raise wait for the next one.
            Action handlers = StatsChanged;
            if (handlers != null)
                handlers();
        }

        bool IsFinite(float value, string what)
        {
            if (!float.IsNaN(value) && !float.IsInfinity(value))
                return true;
            Debug.LogError(OwnerName() + ": refused a " + what + " of " + value + "; kept the stored value");
            return false;
        }

        // The change a factor or multiplier makes, in whole percent.
        static int Percent(float factor) { return (int)Math.Floor(factor * 100.0f) - 100; }

        string OwnerName() { return this ? name : "CharacterStats"; }

        public override string ToString()
        {
            return string.Format("HP {0} | max HP {1}, attack {2}, defense {3}, critical {4}", values.currentHP,
                                 values.maxHP + bonus[0], values.attack + bonus[1], values.defense + bonus[2],
                                 values.critical + bonus[3]);
        }
    }
}
