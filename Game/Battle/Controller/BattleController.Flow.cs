using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // Moving the battle on: the phase table, state changes, the end checks and the end of a battle.
    public partial class BattleController
    {
        static readonly object[] kNoArgs = new object[0];

        public void SetPhase(BattleState state, IBattleState phase) { activePhases[state] = phase; }

        public void SetPhases(Dictionary<BattleState, IBattleState> table)
        {
            if (table == null)
                return;
            foreach (KeyValuePair<BattleState, IBattleState> entry in table)
                SetPhase(entry.Key, entry.Value);
        }

        public void RestorePhase(BattleState state) { activePhases[state] = GetDefaultPhase(state); }

        public void RestoreAllPhases()
        {
            activePhases.Clear();
            foreach (KeyValuePair<BattleState, IBattleState> entry in defaultPhases)
                activePhases[entry.Key] = entry.Value;
        }

        public IBattleState GetActivePhase(BattleState state)
        {
            IBattleState phase;
            return activePhases.TryGetValue(state, out phase) ? phase : null;
        }

        // A state without an entry is refused with its number named and nothing changes. A phase may call
        // SetState from its Enter: the nested change runs to its end before the outer Enter goes on.
        public void SetState(BattleState state, object[] args)
        {
            IBattleState next;
            if (!activePhases.TryGetValue(state, out next))
            {
                Debug.LogError("BattleController: no phase for state " + (int)state + " (" + state + ")");
                return;
            }
            if (currentPhase != null)
            {
                currentPhase.Exit();
                RaiseState(StateExited, currentState);
            }
            currentState = state;
            currentPhase = next;
            RaiseState(StateEntered, currentState);
            if (currentPhase != null)
                currentPhase.Enter(this, args ?? kNoArgs);
        }

        static void RaiseState(System.Action<BattleState> handlers, BattleState state)
        {
            if (handlers != null)
                handlers(state);
        }

        // Checks for the end first; next 0 only checks.
        public void ContinueTo(BattleState next, object[] args)
        {
            if (battleOver)
                return;
            // A battle already ended on request is not ended again by late knock-outs during its hand-over.
            if (endRequested && currentState == BattleState.Escape)
                return;
            if (endRequested)
            {
                result = BattleResult.Escaped;
                RaiseEnded(result);
                SetState(BattleState.Escape, kNoArgs);
                return;
            }
            if ((victoryCondition && victoryCondition.IsMet()) || enemies.Count == 0 || IsPartyDefeated())
            {
                StartCoroutine(EndBattle());
                return;
            }
            if (next != BattleState.None)
                SetState(next, args);
        }

        void RaiseEnded(BattleResult ended)
        {
            SettleCoins(ended);
            System.Action<BattleResult> handlers = BattleEnded;
            if (handlers != null)
                handlers(ended);
        }

        public IEnumerator EndBattle()
        {
            battleOver = true;
            SetState(BattleState.None, kNoArgs);
            if (IsPartyDefeated())
            {
                result = BattleResult.Defeat;
                RaiseEnded(result);
                SetState(BattleState.Defeat, kNoArgs);
                yield break;
            }
            result = BattleResult.Victory;
            // Enemies still standing when the battle is won fall with it, so they are rewarded and counted
            // like the others; each knock-out takes its enemy off the list.
            for (int i = enemies.Count - 1; i >= 0; --i)
                if (i < enemies.Count && enemies[i])
                    enemies[i].Defeat();
            RaiseEnded(result);
            IEnumerator scene = encounter != null && encounter.victoryScene ? encounter.victoryScene.Play(this) : null;
            if (scene != null)
                yield return StartCoroutine(scene);
            yield return StartCoroutine(BattleAction.WaitForActions());
            SetState(BattleState.Victory, kNoArgs);
        }

        // DefeatFallenEnemies started on the controller when an enemy has fallen; otherwise null, as starting
        // it would return for a routine that ends in its first step (most moves fell nobody).
        public Coroutine StartDefeatingFallenEnemies()
        {
            for (int i = 0; i < enemies.Count; ++i)
            {
                BattleCharacter enemy = enemies[i];
                if (enemy && enemy.stats && enemy.stats.values.currentHP == 0)
                    return StartCoroutine(DefeatFallenEnemies());
            }
            return null;
        }

        // From the last enemy down; each knock-out removes its enemy from the list.
        public IEnumerator DefeatFallenEnemies()
        {
            for (int i = enemies.Count - 1; i >= 0; --i)
            {
                if (i >= enemies.Count)
                    continue;
                BattleCharacter enemy = enemies[i];
                if (!enemy || !enemy.stats || enemy.stats.values.currentHP != 0)
                    continue;
                enemy.Defeat();
                yield return new WaitForSeconds(EnemyDefeatInterval);
            }
        }

        public void DefeatFallenPartyMembers()
        {
            // The copy of the party (a defeat may change it) only when someone is to be defeated: most
            // blows fell nobody.
            if (SomeoneToDefeat())
                foreach (PlayerCharacter member in party.ToArray())
                    if (ToBeDefeated(member))
                        member.GetCombatant().Defeat();
            for (int i = summonedAllies.Count - 1; i >= 0; --i)
                if (i < summonedAllies.Count && IsFallen(summonedAllies[i]))
                    summonedAllies[i].Defeat();
        }

        bool SomeoneToDefeat()
        {
            foreach (PlayerCharacter member in party)
                if (ToBeDefeated(member))
                    return true;
            return false;
        }

        static bool ToBeDefeated(PlayerCharacter member)
        {
            BattleCharacter combatant = member ? member.GetCombatant() : null;
            return IsFallen(combatant) && !combatant.combatFlags.knockedOut;
        }

        static bool IsFallen(BattleCharacter combatant)
        {
            return combatant && combatant.stats && combatant.stats.values.currentHP == 0;
        }
    }
}
