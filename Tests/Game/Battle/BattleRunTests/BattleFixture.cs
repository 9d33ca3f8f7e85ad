using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using TimelineAnimation;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // A battle controller and an object pool, a fresh save, seeded random numbers, the actions' class-wide
    // counters at their start, and characters built the way prefabs are: inactive while their references
    // are set, then woken. Frames run at a fixed delta.
    public class BattleFixture : BattleSceneFixture
    {
        protected const int kSeed = 124;
        protected const float kFrame = 0.05f; // seconds per test frame
        // The default intro's second after the walk-in, and the frames its nested routines take.
        protected const int kIntroFrames = 25;
        // The victory's music fade, banner, line-up, experience and poses before its wrap-up.
        protected const int kVictoryFrames = 100;
        protected BattleController controller;
        protected ObjectPool pool;
        string saveFolder;

        [SetUp]
        public void MakeBattle()
        {
            NorvoEngine.Random.seed = kSeed;
            saveFolder = Path.Combine(Path.GetTempPath(), "BattleRunTests-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(saveFolder);
            SaveUtility.ResetForTests(saveFolder);
            GameProgress.ResetForTests();
            DefeatedEnemyCounter.ResetForTests();
            ResetActionCounters();
            BattleMenuTrigger.menuMode = BattleMenuTrigger.kWorldMode;
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            poolObject.SetActive(true);
            controller = Make("Battle").AddComponent<BattleController>();
        }

        [TearDown]
        public void DropBattle()
        {
            Lerpwork.Kill();
            foreach (BattleAction action in Object.FindObjectsOfType<BattleAction>())
                Object.DestroyImmediate(action.gameObject);
            ResetActionCounters();
            Ability.costModifier = 0;
            Time.timeScale = 1f;
            RoomArrivalTrigger.WorldBusy = false;
            Pointer.Up();
            SaveUtility.ResetForTests(null);
            GameProgress.ResetForTests();
            DefeatedEnemyCounter.ResetForTests();
            try
            {
                Directory.Delete(saveFolder, true);
            }
            catch (IOException)
            {
            }
        }

        static void ResetActionCounters()
        {
            BattleAction.running.Clear();
            BattleAction.tapPending = false;
            BattleAction.missedWindowsInRow = 0;
            BattleAction.missedDefensiveWindowsInRow = 0;
            BattleAction.mistimedTapsInRow = 0;
        }

        protected static void Step(int frames) { Frames.Run(frames, kFrame); }

        protected static void Tap() { Pointer.Tap(kFrame); }

        protected T MakeCharacter<T>(string name, bool enemy, int maxHP) where T : BattleCharacter
        {
            return BuildCharacter<T>(name, enemy, maxHP);
        }

        protected BattleCharacter MakeEnemy(string name, int maxHP = 30)
        {
            return MakeCharacter<BattleCharacter>(name, true, maxHP);
        }

        // A gem member, as the party's members are.
        protected PlayerCharacter MakeMember(string name, Character character, int maxHP = 30)
        {
            GemBC combatant = MakeCharacter<GemBC>(name, false, maxHP);
            PlayerCharacter member = combatant.gameObject.AddComponent<PlayerCharacter>();
            member.character = character;
            member.combatant = combatant;
            return member;
        }

        protected List<PlayerCharacter> MakeParty(int members)
        {
            var party = new List<PlayerCharacter>();
            Character[] characters = {Character.Hero, Character.Sage, Character.Warden, Character.Rogue};
            for (int i = 0; i < members; ++i)
                party.Add(MakeMember(characters[i].ToString(), characters[i]));
            return party;
        }

        protected static BattleSetup EncounterOf(params BattleCharacter[] enemies)
        {
            return new BattleSetup {enemies = new List<BattleCharacter>(enemies)};
        }

        // A pooled prefab with the component, inactive as prefabs are.
        protected GameObject PooledPrefab<T>(string name) where T : Component
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            prefab.AddComponent<T>();
            pool.Preload(prefab, 1);
            return prefab;
        }

        protected static Ability AbilityFor(GameObject prefab, string actionName, int cost = 0)
        {
            Ability ability = ScriptableObject.CreateInstance<Ability>();
            ability.actionPrefab = prefab;
            ability.actionName = actionName;
            ability.baseCost = cost;
            return ability;
        }

        protected static int ErrorLines(string log)
        {
            return log.Split('\n').Count(line => line.StartsWith("0:") || line.StartsWith("1:"));
        }

        // A phase of the test's own, for the states whose default waits for the menu or an enemy.
        protected class ScriptedPhase : IBattleState
        {
            readonly BattleState state;
            readonly Action<BattleController, object[]> onEnter;
            public int entered;

            public ScriptedPhase(BattleState state, Action<BattleController, object[]> onEnter)
            {
                this.state = state;
                this.onEnter = onEnter;
            }

            public void Enter(BattleController controller, object[] args)
            {
                ++entered;
                if (onEnter != null)
                    onEnter(controller, args);
            }

            public void Exit() {}
            public BattleState GetState() { return state; }
        }

        // The party's turn ends at once, and the enemies' turn hands over at once.
        protected static Dictionary<BattleState, IBattleState> PassingTurns()
        {
            return new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand, new ScriptedPhase(BattleState.PlayerCommand,
                                                             (c, a) => c.SetState(BattleState.TurnSwitch, null))},
                {BattleState.EnemyTurn, new ScriptedPhase(BattleState.EnemyTurn,
                                                          (c, a) => c.ContinueTo(BattleState.TurnSwitch, null))},
            };
        }

        // The states entered from now on, in order.
        protected List<BattleState> RecordStates()
        {
            var states = new List<BattleState>();
            controller.StateEntered += states.Add;
            return states;
        }

        protected void Run(IEnumerator battle) { controller.StartCoroutine(battle); }
    }
}
