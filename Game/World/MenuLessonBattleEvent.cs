using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;

namespace World
{
    // A battle that teaches the menu and touching an enemy, while its key is unset and the Hero, with
    // his touch area, is in the party; otherwise an ordinary battle.
    public class MenuLessonBattleEvent : BattleEvent
    {
        public const string kLessonKey = "MenuLessonWon";
        public const string kHitAreaName = "TouchArea";
        static Predicate<PlayerCharacter> isHero;

        public Conversation lessonScene;
        public readonly List<Dictionary<BattleState, IBattleState>> turnTables =
            new List<Dictionary<BattleState, IBattleState>>();
        public int tableIndex;
        public bool applicable;

        protected override void Awake()
        {
            base.Awake();
            BuildTables();
        }

        public void BuildTables()
        {
            turnTables.Clear();
            turnTables.Add(new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand, new MenuLessonState(lessonScene)},
                {BattleState.TargetSelect, new EnemyHintTargetState()},
            });
            turnTables.Add(new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand, new TouchHintCommandState()},
                {BattleState.TargetSelect, new TargetSelectState()},
            });
            tableIndex = 0;
        }

        public override void Prepare()
        {
            applicable = false;
            tableIndex = 0;
            if (SaveUtility.GetInt(kLessonKey, 0) == 0)
            {
                if (isHero == null)
                    isHero = m => m && m.GetCharacter() == Character.Hero;
                List<PlayerCharacter> party = controller ? controller.party : null;
                PlayerCharacter hero = party != null ? party.Find(isHero) : null;
                BattleCharacter character = hero ? hero.GetCombatant() : null;
                applicable = character && character.FindHitArea(kHitAreaName);
                if (!applicable)
                    Debug.LogWarning("MenuLessonBattleEvent " + name + ": no " + Character.Hero + " with " +
                                     kHitAreaName + " in the party; an ordinary battle");
            }
            base.Prepare();
        }

        public override IEnumerator Run()
        {
            BattleController battle = BattleController.GetInstance();
            if (!battle)
            {
                Debug.LogError("MenuLessonBattleEvent " + name + ": no battle controller in the scene");
                yield break;
            }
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

        public void OnStateEntered(BattleState state)
        {
            if (state != BattleState.ActionRun && state != BattleState.EnemyTurn)
                return;
            BattleController battle = BattleController.GetInstance();
            if (tableIndex < turnTables.Count && battle)
            {
                battle.SetPhases(turnTables[tableIndex]);
                ++tableIndex;
                return;
            }
            if (battle)
                battle.StateEntered -= OnStateEntered;
        }

        // A lost lesson shows the touch hint again next time.
        public override void Complete()
        {
            BattleController battle = BattleController.GetInstance();
            if (!battle || battle.Result != BattleResult.Victory)
            {
                TouchHintCommandState.hintShown = false;
                return;
            }
            if (applicable && SaveUtility.GetInt(kLessonKey, 0) == 0)
                SaveUtility.SetInt(kLessonKey, 1, true);
            base.Complete();
        }
    }
}
