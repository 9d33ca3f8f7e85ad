using System;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // The status-effect table (keyed by class, a list never left empty) and the resistances.
    public partial class BattleCharacter
    {
        public const string kDialogueBoxPrefab = DialogueBox.kPrefabName;
        public const int kResistanceLinePortrait = 3;
        public const string kFullResistanceKey = "EffectResisted";
        public const string kPartialResistanceKey = "EffectPartlyResisted";
        const int kMaxResistance = 100;

        // Opposed stat kinds: adding one while the other is held removes the other instead.
        static readonly Dictionary<Type, Type> kOpposedKinds = new Dictionary<Type, Type> {
            {typeof(AttackDownEffect), typeof(AttackUpEffect)},     {typeof(AttackUpEffect), typeof(AttackDownEffect)},
            {typeof(DefenseDownEffect), typeof(DefenseUpEffect)},   {typeof(DefenseUpEffect), typeof(DefenseDownEffect)},
            {typeof(CriticalDownEffect), typeof(CriticalUpEffect)}, {typeof(CriticalUpEffect), typeof(CriticalDownEffect)},
        };

        // Returns nothing the callers use; the effect, when one was added, comes with StatusEffectAdded.
        public virtual void AddStatusEffect(Type effectClass, int turns, string iconName)
        {
            if (effectClass == null || !typeof(StatusEffect).IsAssignableFrom(effectClass) || effectClass.IsAbstract)
            {
                Debug.LogError("BattleCharacter " + name + ": " + (effectClass == null ? "null" : effectClass.Name) +
                               " is no status effect class");
                return;
            }
            if (!BattleController.Instance)
            {
                Debug.LogError("BattleCharacter " + name + ": " + effectClass.Name +
                               " needs a battle controller to count its turns");
                return;
            }
            if (effectResistances.ContainsKey(effectClass) && IsResisted(GetEffectResistance(effectClass)))
                return;
            List<StatusEffect> held;
            if (statusEffects.TryGetValue(effectClass, out held))
            {
                StatusEffect first = held[0];
                if (!first.IsStackable())
                {
                    if (first.remainingTurns == -1)
                        return;
                    int previous = first.remainingTurns;
                    first.SetTurns(turns);
                    Action<StatusEffect, int, int> refreshed = StatusEffectRefreshed;
                    if (refreshed != null)
                        refreshed(first, previous, turns);
                    return;
                }
                if (held.Count >= first.MaxStacks())
                    return;
                // A stacked instance shows no icon.
                StatusEffect stacked = AttachEffect(effectClass, turns, "");
                if (stacked)
                    AddToTable(effectClass, stacked);
                return;
            }
            Type opposed;
            if (kOpposedKinds.TryGetValue(effectClass, out opposed) && statusEffects.TryGetValue(opposed, out held))
            {
                held[0].Remove();
                return;
            }
            StatusEffect effect = AttachEffect(effectClass, turns, iconName);
            if (effect)
                AddToTable(effectClass, effect);
        }

        public void AddStatusEffect<T>(int turns, string iconName) where T : StatusEffect
        {
            AddStatusEffect(typeof(T), turns, iconName);
        }

        bool IsResisted(int resistance)
        {
            int roll = NorvoEngine.Random.Range(0, kMaxResistance + 1);
            if (resistance < roll)
                return false;
            ObjectPool pool = ObjectPool.GetInstance();
            DialogueBox box = pool ? pool.SpawnAs<DialogueBox>(kDialogueBoxPrefab, false) : null;
            if (box)
                box.ShowLine(kResistanceLinePortrait,
                             resistance == kMaxResistance ? kFullResistanceKey : kPartialResistanceKey, GetCenter());
            return true;
        }

        StatusEffect AttachEffect(Type effectClass, int turns, string iconName)
        {
            StatusEffect effect = gameObject.AddComponent(effectClass) as StatusEffect;
            if (!effect)
            {
                Debug.LogError("BattleCharacter " + name + ": " + effectClass.Name + " could not be added");
                return null;
            }
            effect.Apply(turns, iconName);
            return effect;
        }

        void AddToTable(Type effectClass, StatusEffect effect)
        {
            // Apply may have ended the effect already (a kind that acts once).
            if (!effect.host)
                return;
            effect.Ended += OnStatusEffectEnded;
            List<StatusEffect> list;
            if (!statusEffects.TryGetValue(effectClass, out list))
                statusEffects[effectClass] = list = new List<StatusEffect>();
            list.Add(effect);
            Action<StatusEffect> handlers = StatusEffectAdded;
            if (handlers != null)
                handlers(effect);
        }

        public void OnStatusEffectEnded(StatusEffect effect)
        {
            if (ReferenceEquals(effect, null))
                return;
            effect.Ended -= OnStatusEffectEnded;
            List<StatusEffect> list;
            if (!statusEffects.TryGetValue(effect.GetType(), out list) || !list.Remove(effect))
                return;
            if (list.Count == 0)
                statusEffects.Remove(effect.GetType());
            Action<StatusEffect> handlers = StatusEffectRemoved;
            if (handlers != null)
                handlers(effect);
        }

        // Cleansing passes true. Ending an effect changes the table, so the loops work on copies.
        public void RemoveStatusEffects(bool negative)
        {
            var classes = new List<Type>(statusEffects.Keys);
            for (int i = classes.Count - 1; i >= 0; --i)
            {
                List<StatusEffect> list;
                if (!statusEffects.TryGetValue(classes[i], out list) || list[0].IsNegative() != negative)
                    continue;
                var copy = new List<StatusEffect>(list);
                for (int j = copy.Count - 1; j >= 0; --j)
                    copy[j].Remove();
            }
        }

        // The icon row lets its icons go first, so the single removals that follow find none.
        public void ClearStatusEffects()
        {
            StatusEffectIconRow row = GetComponent<StatusEffectIconRow>();
            if (row)
                row.ClearAll();
            var lists = new List<List<StatusEffect>>(statusEffects.Values);
            for (int i = lists.Count - 1; i >= 0; --i)
            {
                var copy = new List<StatusEffect>(lists[i]);
                for (int j = copy.Count - 1; j >= 0; --j)
                    if (copy[j])
                        copy[j].Remove();
            }
            statusEffects.Clear();
            Action handlers = EffectsCleared;
            if (handlers != null)
                handlers();
        }

        public bool HasStatusEffect(Type effectClass) { return effectClass != null && statusEffects.ContainsKey(effectClass); }

        // The held effects of a class, first applied first; empty when none is held.
        public List<StatusEffect> GetStatusEffects(Type effectClass)
        {
            List<StatusEffect> list;
            return effectClass != null && statusEffects.TryGetValue(effectClass, out list)
                       ? new List<StatusEffect>(list)
                       : new List<StatusEffect>();
        }

        public int GetStatusEffectClassCount() { return statusEffects.Count; }

        public void AddKindResistance(StatusEffectType kind, int percent)
        {
            AddResistance(kindResistances, kind, kind.ToString(), percent);
        }

        public void AddEffectResistance(Type effectClass, int percent)
        {
            if (effectClass == null)
            {
                Debug.LogError("BattleCharacter " + name + ": a resistance needs an effect class");
                return;
            }
            AddResistance(effectResistances, effectClass, effectClass.Name, percent);
        }

        // Resistances are read within 0..100.
        public int GetKindResistance(StatusEffectType kind) { return Clamped(kindResistances, kind); }
        public int GetEffectResistance(Type effectClass)
        {
            return effectClass == null ? 0 : Clamped(effectResistances, effectClass);
        }

        // The raw sum is stored and clamped where it is read: clamping on every change would lose the
        // part above 100 (+60 +60 -60 would give 40, not 60).
        void AddResistance<TKey>(Dictionary<TKey, int> table, TKey key, string keyName, int percent)
        {
            int value;
            table[key] = value = (table.TryGetValue(key, out value) ? value : 0) + percent;
            Debug.Log("Resistance to " + keyName + " is now " + Mathf.Clamp(value, 0, kMaxResistance));
            if (value <= 0)
                table.Remove(key);
        }

        static int Clamped<TKey>(Dictionary<TKey, int> table, TKey key)
        {
            int value;
            return table.TryGetValue(key, out value) ? Mathf.Clamp(value, 0, kMaxResistance) : 0;
        }
    }
}
