using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Persistence.Social;
using World;

namespace Battle
{
    // The combatants of the fight: joining, sides, look-ups and the handlers of their defeats.
    public partial class BattleController
    {
        public void AddEnemy(BattleCharacter enemy)
        {
            if (!enemy)
                return;
            SubscribeEnemy(enemy);
            enemies.Add(enemy);
        }

        // Subscribed once however often it is asked.
        public void SubscribeEnemy(BattleCharacter enemy)
        {
            enemy.Defeated -= OnEnemyDefeated;
            enemy.Defeated += OnEnemyDefeated;
            enemy.Removed -= OnEnemyRemoved;
            enemy.Removed += OnEnemyRemoved;
        }

        public void AddAlly(BattleCharacter ally)
        {
            if (!ally)
                return;
            ally.Defeated -= OnAllyDefeated;
            ally.Defeated += OnAllyDefeated;
            if (ally.animationHelper && combatantRegistry)
                combatantRegistry.combatantRegistry.Add(ally.animationHelper);
            summonedAllies.Add(ally);
            partyCombatants.Add(ally);
        }

        public List<BattleCharacter> SummonedAllies { get { return summonedAllies; } }

        // The living members of the combatant's side, in list order.
        public List<BattleCharacter> GetSide(BattleCharacter combatant, bool includeSelf)
        {
            List<BattleCharacter> source = enemies.Contains(combatant) ? enemies : partyCombatants;
            var side = new List<BattleCharacter>();
            foreach (BattleCharacter member in source)
            {
                if (!member || (member == combatant && !includeSelf))
                    continue;
                if (member.stats && member.stats.values.currentHP != 0)
                    side.Add(member);
            }
            return side;
        }

        public PlayerCharacter FindPartyMember(Character character)
        {
            foreach (PlayerCharacter member in party)
                if (member && member.GetCharacter() == character)
                    return member;
            return null;
        }

        public BattleCharacter FindEnemy(string enemyName)
        {
            foreach (BattleCharacter enemy in enemies)
                if (enemy && string.Equals(enemy.name, enemyName, System.StringComparison.Ordinal))
                    return enemy;
            return null;
        }

        // An enemy's identifier is its object's name.
        public BattleCharacter FindEnemyById(string id) { return FindEnemy(id); }

        public List<BattleCharacter> GetNoTargets(object unused) { return new List<BattleCharacter>(); }

        public void OnPartyMemberDefeated(BattleCharacter fallen)
        {
            fallen.combatFlags.knockedOut = true;
            fallen.combatFlags.active = false;
            PlayerCharacter member = fallen.GetComponent<PlayerCharacter>();
            if (member)
            {
                int count;
                knockOutCounts.TryGetValue(member.GetCharacter(), out count);
                knockOutCounts[member.GetCharacter()] = count + 1;
            }
            fallen.PlayDefeat();
        }

        public void OnAllyDefeated(BattleCharacter fallen)
        {
            fallen.Defeated -= OnAllyDefeated;
            ForgetAnimationHelper(fallen.animationHelper);
            partyCombatants.Remove(fallen);
            summonedAllies.Remove(fallen);
            fallen.PlayDefeat();
        }

        public void OnEnemyDefeated(BattleCharacter fallen)
        {
            fallen.Defeated -= OnEnemyDefeated;
            battleReward += fallen.GetRewardValue();
            enemies.Remove(fallen);
            if (!fallen.combatFlags.keepsBody)
                fallen.PlayDefeat();
            ContinueTo(BattleState.None, kNoArgs);
        }

        public void OnEnemyRemoved(BattleCharacter removed)
        {
            removed.Removed -= OnEnemyRemoved;
            // Gone from the field (an exit, such as a victory scene's, ends here too): the wrap-up must
            // not give it back to the pool a second time.
            enemies.Remove(removed);
            if (removed.animation)
                ForgetAnimationHelper(removed.animation.GetComponent<CharacterAnimationHelper>());
            if (removed is LayeredBC)
                return;
            int count = DefeatedEnemyCounter.GetCount() + 1;
            DefeatedEnemyCounter.SetCount(count);
            // Reported once: an unlock made while signed out goes out with the queued ones at sign-in.
            if (count >= DefeatedEnemyCounter.kAchievementCount &&
                !SocialSystem.IsAchievementUnlocked(DefeatedEnemyCounter.kAchievementId))
                SocialSystem.UnlockAchievement(DefeatedEnemyCounter.kAchievementId);
        }

        void ForgetAnimationHelper(CharacterAnimationHelper helper)
        {
            if (helper && combatantRegistry)
                combatantRegistry.combatantRegistry.Remove(helper);
        }
    }
}
