using System;
using System.Collections.Generic;
using Flow;
using NorvoEngine;

namespace Battle
{
    // Where hits and heals land. TakeDamage never defeats: the battle controller defeats characters at 0 HP.
    public partial class BattleCharacter
    {
        // The share of maximum HP at or below which a character counts as low on health.
        public const float kLowHealthFraction = 0.25f;
        const float kHitFlashSeconds = 0.15f;

        public void ReceiveAttack(DamageResult damage, List<BattleCharacter> attackers, IAction action, bool blocked)
        {
            Action<DamageResult, bool, List<BattleCharacter>, IAction> receiving = AttackReceiving;
            if (receiving != null)
                receiving(damage, blocked, attackers, action);
            TakeDamage(damage, blocked);
            Action<int, bool, List<BattleCharacter>, IAction> received = AttackReceived;
            if (received != null)
                received(damage.amount, blocked, attackers, action);
            if (attackers == null)
                return;
            int n = attackers.Count;
            for (int i = 0; i < n; ++i)
            {
                BattleCharacter attacker = attackers[i];
                if (!attacker)
                    continue;
                attacker.RaiseDamageDealt(damage.amount, damage.critical);
                attacker.RaiseTargetHit(damage.amount, damage.critical, this);
            }
        }

        public void TakeDamage(DamageResult damage, bool blocked)
        {
            if (!HasStats("TakeDamage") || damage == null)
                return;
            float before = stats.GetHealthFraction();
            Action<DamageResult, bool> taking = DamageTaking;
            if (taking != null)
                taking(damage, blocked);
            stats.SetHP(stats.values.currentHP - damage.amount);
            DamageCalculator.ShowDamageNumber(this, damage.amount, damage.critical);
            RefreshIdle();
            Flash(kHitFlashSeconds);
            if (!blocked)
                PlayRandomSound(sounds.hurtSounds);
            // Only the hit that crosses the line, blocked or not.
            if (sounds.lowHealthSounds.Count > 0 && before > kLowHealthFraction &&
                stats.GetHealthFraction() <= kLowHealthFraction)
                PlayRandomSound(sounds.lowHealthSounds);
            Action<int, bool> taken = DamageTaken;
            if (taken != null)
                taken(damage.amount, blocked);
        }

        // -1 heals up to the maximum. The number shows the amount asked, whatever the clamp keeps.
        public void Heal(int amount)
        {
            if (!HasStats("Heal"))
                return;
            if (amount == -1)
                amount = stats.GetMaxHP() - stats.values.currentHP;
            stats.SetHP(stats.values.currentHP + amount);
            DamageCalculator.ShowHealNumber(this, amount);
            RefreshIdle();
            Action<int> handlers = Healed;
            if (handlers != null)
                handlers(amount);
        }

        bool HasStats(string operation)
        {
            if (stats)
                return true;
            Debug.LogError("BattleCharacter " + name + ": " + operation + " needs the character's stats");
            return false;
        }

        internal void RaiseDamageDealt(int amount, bool critical)
        {
            Action<int, bool> handlers = DamageDealt;
            if (handlers != null)
                handlers(amount, critical);
        }

        internal void RaiseTargetHit(int amount, bool critical, BattleCharacter target)
        {
            Action<int, bool, BattleCharacter> handlers = TargetHit;
            if (handlers != null)
                handlers(amount, critical, target);
        }

        // Nothing for an empty list.
        protected static AudioSource PlayRandomSound(List<AudioClip> clips)
        {
            if (clips == null || clips.Count == 0)
                return null;
            AudioClip clip = clips[NorvoEngine.Random.Range(0, clips.Count)];
            return SoundManager.GetInstance().PlayClip(clip, 1f, false, 0f, 128, SoundManager.EffectsGroup);
        }
    }
}
