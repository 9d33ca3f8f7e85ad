using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;

namespace World
{
    // What the menu and item lessons share: while the lesson applies, the battle starts with the first
    // turn map and each entry into an action run or an enemy turn installs the next; a won lesson writes
    // its key and saves at once. An event whose lesson does not apply fights an ordinary battle.
    public abstract class LessonBattleEvent : BattleEvent
    {
        public Conversation lessonScene;
        public readonly List<Dictionary<BattleState, IBattleState>> turnTables =
            new List<Dictionary<BattleState, IBattleState>>();
        public int tableIndex;
        public bool applicable;

        protected abstract string LessonKey();

        protected override void Awake()
        {
            base.Awake();
            BuildTables();
        }

        public abstract void BuildTables();

        // The whole battle, with the lesson's maps while it applies.
        protected IEnumerator FightLesson(BattleController battle)
        {
            Dictionary<BattleState, IBattleState> first = null;
            if (applicable && tableIndex < turnTables.Count)
            {
                first = turnTables[tableIndex];
                ++tableIndex;
                battle.StateEntered += OnStateEntered;
            }
            IEnumerator fight = StartFight(battle, first, false);
            while (fight.MoveNext())
                yield return fight.Current;
            battle.StateEntered -= OnStateEntered;
        }

        protected BattleController FindBattle()
        {
            BattleController battle = BattleController.GetInstance();
            if (!battle)
                Debug.LogError(GetType().Name + " " + name + ": no battle controller in the scene");
            return battle;
        }

        public void OnStateEntered(BattleState state)
        {
            if (state != BattleState.ActionRun && state != BattleState.EnemyTurn)
                return;
            BattleController battle = BattleController.GetInstance();
            if (!battle)
                return;
            if (tableIndex < turnTables.Count)
            {
                battle.SetPhases(turnTables[tableIndex]);
                ++tableIndex;
                return;
            }
            OnMapsUsedUp(battle);
            battle.StateEntered -= OnStateEntered;
        }

        // After the last map: it stays installed unless a lesson says otherwise.
        protected virtual void OnMapsUsedUp(BattleController battle) {}

        protected virtual void OnLessonNotWon() {}

        public override void Complete()
        {
            BattleController battle = BattleController.GetInstance();
            if (!battle || battle.Result != BattleResult.Victory)
            {
                OnLessonNotWon();
                return;
            }
            if (applicable && SaveUtility.GetInt(LessonKey(), 0) == 0)
                SaveUtility.SetInt(LessonKey(), 1, true);
            base.Complete();
        }
    }
}
