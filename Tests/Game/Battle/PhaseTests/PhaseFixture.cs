using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // A battle controller and an object pool, seeded random numbers, and characters built the way prefabs
    // are: inactive while their references are set, then woken. Frames run at a fixed delta.
    public class PhaseFixture : BattleSceneFixture
    {
        protected const int kSeed = 128;
        protected const float kFrame = 0.05f; // seconds per test frame
        // The default intro's second after the walk-in, and the frames its nested routines take.
        protected const int kIntroFrames = 25;
        protected BattleController controller;
        protected ObjectPool pool;

        [SetUp]
        public void MakeBattle()
        {
            NorvoEngine.Random.seed = kSeed;
            BattleAction.running.Clear();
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
            foreach (BattleAction action in Object.FindObjectsOfType<BattleAction>())
                Object.DestroyImmediate(action.gameObject);
            BattleAction.running.Clear();
            Time.timeScale = 1f;
            RoomArrivalTrigger.WorldBusy = false;
        }

        protected static void Step(int frames) { Frames.Run(frames, kFrame); }

        protected static int FramesFor(float seconds) { return Mathf.CeilToInt(seconds / kFrame); }

        protected BattleCharacter MakeCharacter(string name, bool enemy, int maxHP = 30)
        {
            return BuildCharacter<BattleCharacter>(name, enemy, maxHP);
        }

        // A leader and members from index 1, whose fall defeats the party.
        protected List<PlayerCharacter> MakeParty(int members)
        {
            var party = new List<PlayerCharacter>();
            Character[] characters = {Character.Hero, Character.Sage, Character.Warden};
            for (int i = 0; i < members; ++i)
            {
                BattleCharacter combatant = MakeCharacter(characters[i].ToString(), false);
                PlayerCharacter member = combatant.gameObject.AddComponent<PlayerCharacter>();
                member.character = characters[i];
                member.combatant = combatant;
                party.Add(member);
            }
            return party;
        }

        protected static BattleSetup SetupOf(params BattleCharacter[] enemies)
        {
            return new BattleSetup {enemies = new List<BattleCharacter>(enemies)};
        }

        protected void Run(System.Collections.IEnumerator battle) { controller.StartCoroutine(battle); }

        // The states entered from now on, in order, as their numbers.
        protected List<string> RecordStates()
        {
            var seen = new List<string>();
            controller.StateEntered += state => seen.Add(((int)state).ToString());
            return seen;
        }

        // A phase of the test's own: runs its action on Enter.
        protected class StubPhase : IBattleState
        {
            readonly BattleState state;
            readonly Action<BattleController, object[]> onEnter;
            public int entered;

            public StubPhase(BattleState state, Action<BattleController, object[]> onEnter)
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
    }
}
