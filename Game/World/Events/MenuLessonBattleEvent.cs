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
    public class MenuLessonBattleEvent : LessonBattleEvent
    {
        public const string kLessonKey = "MenuLessonWon";
        public const string kHitAreaName = "TouchArea";
        static Predicate<PlayerCharacter> isHero;

        protected override string LessonKey() { return kLessonKey; }

        public override void BuildTables()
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
            BattleController battle = FindBattle();
            if (!battle)
                yield break;
            IEnumerator fight = FightLesson(battle);
            while (fight.MoveNext())
                yield return fight.Current;
        }

        // A lost lesson shows the touch hint again next time.
        protected override void OnLessonNotWon() { TouchHintCommandState.hintShown = false; }
    }
}
