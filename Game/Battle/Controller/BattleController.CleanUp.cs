using System.Collections;
using NorvoEngine;
using Persistence;
using World;

namespace Battle
{
    // After a victory or a requested end: members revived and saved, summoned allies and enemies back to
    // the pool, the HUD hidden, and the battle closed once every restore has ended.
    public partial class BattleController
    {
        public const string kDefaultClip = "Idle";
        public const string kExitClip = "Exit";
        // Share of the maximum HP a knocked-out member comes back with, rounded down.
        const float kReviveShare = 0.25f;

        public IEnumerator CleanUpBattle()
        {
            var restores = new CoroutineGroup();
            foreach (PlayerCharacter member in party.ToArray())
            {
                BattleCharacter combatant = member ? member.GetCombatant() : null;
                if (!combatant)
                    continue;
                member.SetGreyed(false);
                PlayIfPresent(combatant, kDefaultClip);
                if (member.GetCharacter() != Flow.Character.None)
                {
                    combatant.combatFlags.active = true;
                    combatant.combatFlags.effectsPaused = false;
                }
                if (combatant.combatFlags.knockedOut)
                    Revive(member, combatant, restores);
                combatant.Defeated -= OnPartyMemberDefeated;
            }
            for (int i = summonedAllies.Count - 1; i >= 0; --i)
            {
                BattleCharacter ally = summonedAllies[i];
                summonedAllies.RemoveAt(i);
                if (!ally)
                    continue;
                ally.Defeated -= OnAllyDefeated;
                ForgetAnimationHelper(ally.animationHelper);
                partyCombatants.Remove(ally);
                ally.ResetForBattle();
                ObjectPool.DespawnStatic(ally.gameObject, false);
            }
            for (int i = enemies.Count - 1; i >= 0; --i)
            {
                BattleCharacter enemy = enemies[i];
                enemies.RemoveAt(i);
                if (!enemy)
                    continue;
                enemy.Defeated -= OnEnemyDefeated;
                enemy.Removed -= OnEnemyRemoved;
                PlayIfPresent(enemy, kExitClip);
                enemy.ResetForBattle();
                GameObject pooled = TriadBC.PooledObjectOf(enemy);
                if (pooled)
                    ObjectPool.DespawnStatic(pooled, false);
            }
            if (hud)
                hud.HideNow();
            restores.host = this;
            yield return StartCoroutine(restores.WaitAll());
            if (victoryCondition)
            {
                Destroy(victoryCondition.gameObject);
                victoryCondition = null;
            }
            inBattle = false;
            endRequested = false;
            itemUsedThisRound = false;
            RaiseBattleFinished();
        }

        // Characters drawn without these clips stay as they are, unlogged.
        static void PlayIfPresent(BattleCharacter character, string clip)
        {
            if (character.animation && character.animation.HasClip(clip))
                character.animation.Play(clip, false, true, false);
        }

        void Revive(PlayerCharacter member, BattleCharacter combatant, CoroutineGroup restores)
        {
            GemBC gem = combatant as GemBC;
            // A gem's restore sequence brings its look back; any other member still shows its fall.
            if (!gem)
                combatant.ResetForBattle();
            if (combatant.stats)
                combatant.stats.SetHP(Mathf.FloorToInt(combatant.stats.GetMaxHP() * kReviveShare));
            combatant.combatFlags.active = true;
            combatant.combatFlags.knockedOut = false;
            combatant.inBattleStance = false;
            if (gem)
                gem.StartRestore();
            restores.AddAndStart(combatant.WaitForSequence(), true, this);
            SaveUtility.SaveCharacter(member, true);
        }
    }
}
