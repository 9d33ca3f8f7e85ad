using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // Hits: the damage of a blow, adjusted for blocks and shields, handed to the target with this action
    // as its source. Every sound here plays at volume 1, priority 128, in the sound-effect group.
    public partial class BattleAction
    {
        public const string kBlockClip = "Block";
        public const string kCriticalSound = "CriticalHit";
        public const string kInvulnerableLineKey = "Immune";
        public const string kCriticalLineKey = "CriticalHit";
        const int kInvulnerablePortrait = 3;
        const int kCriticalPortrait = 2;
        const float kCriticalFactor = 1.5f; // the bonus a blocked critical hit loses

        // No sound and no reaction.
        public void HitTarget(BattleCharacter attacker, BattleCharacter target, float power)
        {
            DamageResult damage = LendDamage();
            try
            {
                HandBlow(target, DamageCalculator.ComputeDamageInto(damage, attacker, target, power), attacker, false);
            }
            finally
            {
                ReturnDamage(damage);
            }
        }

        public void Attack(BattleCharacter attacker, BattleCharacter target, float power, bool defendable,
                           bool blockAllowed)
        {
            if (HitsItself(attacker, target))
                return;
            DamageResult damage = LendDamage();
            try
            {
                Land(target, DamageCalculator.ComputeDamageInto(damage, attacker, target, power), defendable,
                     blockAllowed);
            }
            finally
            {
                ReturnDamage(damage);
            }
        }

        public void GroupAttack(List<BattleCharacter> attackers, BattleCharacter target, float power, bool defendable,
                                bool blockAllowed)
        {
            if (attackers != null && attackers.Exists(attacker => HitsItself(attacker, target)))
                return;
            DamageResult damage = LendDamage();
            try
            {
                Land(target, DamageCalculator.ComputeGroupDamageInto(damage, attackers, target, power), defendable,
                     blockAllowed);
            }
            finally
            {
                ReturnDamage(damage);
            }
        }

        // The record of the blow being struck. Blocks, shields and the target's listeners change it in place
        // and keep none, so the action lends one record to each blow it strikes, its fields set anew by the
        // damage computation; a blow struck while another is still landing (from a listener) gets its own.
        DamageResult blowDamage;
        bool blowDamageLent;

        DamageResult LendDamage()
        {
            if (blowDamageLent)
                return new DamageResult(0, false);
            blowDamageLent = true;
            return blowDamage ?? (blowDamage = new DamageResult(0, false));
        }

        void ReturnDamage(DamageResult damage)
        {
            if (ReferenceEquals(damage, blowDamage))
                blowDamageLent = false;
        }

        // A move whose target is its own user (an enemy ability left aimed at itself, target group 0) does
        // not strike it: the blow is refused with one error.
        bool HitsItself(BattleCharacter attacker, BattleCharacter target)
        {
            if (!attacker || attacker != target)
                return false;
            Debug.LogError(GetType().Name + " " + name + ": " + attacker.name +
                           " would strike itself; the blow is refused");
            return true;
        }

        void Land(BattleCharacter target, DamageResult damage, bool defendable, bool blockAllowed)
        {
            if (defendable)
                ApplyDefendableHit(target, damage, blockAllowed);
            else
                ApplyHit(target, damage);
        }

        // The enemies' blows on the party: a timely tap on the last window blocks.
        public void ApplyDefendableHit(BattleCharacter target, DamageResult damage, bool blockAllowed)
        {
            CombatFlags flags = target.combatFlags;
            hitBlocked = blockAllowed && flags.canBlock && !flags.impaired && !flags.blockingDisabled && tapHit;
            if (hitBlocked)
            {
                ReduceForBlock(damage, user ? user.blockFactor : 0f);
                if (target.animation)
                    target.animation.Play(kBlockClip, false, true, false);
                PlayRandom(target.sounds.blockSounds);
            }
            else
            {
                target.PlayHurtReaction();
                PlaySound(hitSound);
            }
            HandBlow(target, damage, user, hitBlocked);
        }

        // A blocked critical hit first loses its bonus; the block factor counts within 0..1.
        public static void ReduceForBlock(DamageResult damage, float blockFactor)
        {
            if (damage.critical)
            {
                damage.amount = Mathf.CeilToInt(damage.amount / kCriticalFactor);
                damage.critical = false;
            }
            damage.amount = Mathf.CeilToInt(damage.amount * Mathf.Clamp01(1f - blockFactor));
        }

        // The party's blows: a shield takes the whole hit.
        public void ApplyHit(BattleCharacter target, DamageResult damage)
        {
            ShieldGuard shield = target.GetComponent<ShieldGuard>();
            if (shield)
            {
                damage.amount = 0;
                damage.critical = false;
                if (controller)
                    controller.StartCoroutine(shield.ReactionSequence());
            }
            else
            {
                target.PlayHurtReaction();
            }
            PlaySound(hitSound);
            if (target.combatFlags.invulnerable)
            {
                ShowLine(kInvulnerablePortrait, kInvulnerableLineKey, target.GetCenter());
            }
            else if (damage.critical)
            {
                ShowLine(kCriticalPortrait, kCriticalLineKey, target.GetCenter());
                SoundManager.GetInstance().PlayClipByName(kCriticalSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            }
            HandBlow(target, damage, user, false);
        }

        // The blow's one attacker, as the target's ReceiveAttack takes it. Its listeners copy or read the
        // list and keep none, so the action lends the same list to each blow it strikes; a blow struck while
        // another is still being received (from a listener) gets a list of its own.
        List<BattleCharacter> strikerList;
        bool strikerListLent;

        void HandBlow(BattleCharacter target, DamageResult damage, BattleCharacter attacker, bool blocked)
        {
            if (strikerListLent)
            {
                target.ReceiveAttack(damage, new List<BattleCharacter> {attacker}, sourceAction, blocked);
                return;
            }
            List<BattleCharacter> strikers = strikerList ?? (strikerList = new List<BattleCharacter>(1));
            strikers.Add(attacker);
            strikerListLent = true;
            try
            {
                target.ReceiveAttack(damage, strikers, sourceAction, blocked);
            }
            finally
            {
                strikerListLent = false;
                strikers.Clear();
            }
        }

        public void PlayHitReaction(BattleCharacter target)
        {
            target.PlayHurtReaction();
            PlaySound(hitSound);
        }

        static void ShowLine(int portrait, string key, Vector3 position)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            DialogueBox box = pool ? pool.SpawnAs<DialogueBox>(DialogueBox.kPrefabName, false) : null;
            if (box)
                box.ShowLine(portrait, key, position);
        }

        protected static void PlaySound(AudioClip clip)
        {
            if (clip)
                SoundManager.GetInstance().PlayClip(clip, 1f, false, 0f, 128, SoundManager.EffectsGroup);
        }

        protected static void PlayRandom(List<AudioClip> clips)
        {
            if (clips != null && clips.Count > 0)
                PlaySound(clips[NorvoEngine.Random.Range(0, clips.Count)]);
        }
    }
}
