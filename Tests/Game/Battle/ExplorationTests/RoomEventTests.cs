using System.Collections;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // Room tap points, the tap sound and room changes around the world's events; frames at 0.1 s.
    [TestFixture]
    public class RoomEventTests : SceneFixture
    {
        const float kFrame = 0.1f;
        ExplorationManager manager;

        // An event that takes a few frames and, unless told otherwise, is done when it finishes.
        class SlowEvent : WorldEvent
        {
            public int frames = 3;
            public bool staysOpen;
            public int runs;

            public override IEnumerator Run()
            {
                runs++;
                for (int i = 0; i < frames; i++)
                    yield return null;
            }

            public override void Finish()
            {
                if (!staysOpen)
                    done = true;
            }
        }

        [SetUp]
        public void MakeLevel()
        {
            manager = Make("Level").AddComponent<ExplorationManager>();
            manager.UpdateInputState();
            RoomArrivalTrigger.WorldBusy = false;
        }

        [TearDown]
        public void ResetShared()
        {
            RoomArrivalTrigger.WorldBusy = false;
            BattleMenuTrigger.menuMode = BattleMenuTrigger.kWorldMode;
            BattleMenuTrigger.menusEnabled = true;
        }

        RoomTapPoint MakeTapPoint(SlowEvent worldEvent)
        {
            GameObject holder = Make("Chest");
            holder.AddComponent<sp2dUIItem>();
            RoomTapPoint point = holder.AddComponent<RoomTapPoint>();
            point.eventObject = worldEvent;
            Frames.Run(1, kFrame);
            return point;
        }

        [Test]
        public void ATapRunsTheEventUnderTheManagersBlockAndADoneEventIgnoresTaps()
        {
            SlowEvent chest = Make("Chest event").AddComponent<SlowEvent>();
            RoomTapPoint point = MakeTapPoint(chest);
            point.OnTapped();
            Assert.IsTrue(RoomArrivalTrigger.WorldBusy);
            Assert.IsFalse(manager.inputEnabled, "the event holds the manager's block");
            Assert.IsFalse(point.tapItem.enabled);
            Frames.Run(6, kFrame);
            Assert.IsTrue(chest.IsDone() && manager.inputEnabled);
            Assert.IsFalse(RoomArrivalTrigger.WorldBusy);
            Assert.IsFalse(point.tapItem.enabled, "a done event's tap item stays off");

            point.OnTapped();
            Frames.Run(6, kFrame);
            Assert.AreEqual(1, chest.runs);
        }

        [Test]
        public void WhileOneTapRoutineRunsOtherTapPointsIgnoreTapsAndAnOpenEventCanBeTappedAgain()
        {
            SlowEvent first = Make("First").AddComponent<SlowEvent>();
            SlowEvent second = Make("Second").AddComponent<SlowEvent>();
            first.staysOpen = true;
            RoomTapPoint a = MakeTapPoint(first);
            RoomTapPoint b = MakeTapPoint(second);
            a.OnTapped();
            b.OnTapped();
            Frames.Run(6, kFrame);
            Assert.AreEqual(new[] { 1, 0 }, new[] { first.runs, second.runs });
            Assert.IsTrue(a.tapItem.enabled, "an event still open takes taps again");
            a.OnTapped();
            Frames.Run(6, kFrame);
            Assert.AreEqual(2, first.runs);
        }

        // A room event of a tap point's happening: it records its calls in a shared log.
        class LoggedStep : RoomEvent
        {
            public System.Collections.Generic.List<string> log;
            public int frames = 2;

            public override void Prepare() { log.Add(name + " prepared by " + (controller ? "the manager" : "nobody")); }

            public override IEnumerator Run()
            {
                log.Add(name + " starts");
                for (int i = 0; i < frames; i++)
                    yield return null;
                log.Add(name + " ends");
            }
        }

        LoggedStep MakeStep(string name, System.Collections.Generic.List<string> log, bool done)
        {
            LoggedStep step = Make(name).AddComponent<LoggedStep>();
            step.log = log;
            step.done = done;
            return step;
        }

        [Test]
        public void ATappedHappeningPlaysItsStepsInTurnEachToItsEndAndPassesOverDoneOnes()
        {
            var log = new System.Collections.Generic.List<string>();
            WorldEvent happening = Make("Well").AddComponent<WorldEvent>();
            LoggedStep speech = MakeStep("speech", log, false);
            LoggedStep told = MakeStep("told", log, true);
            LoggedStep reward = MakeStep("reward", log, false);
            happening.steps.AddRange(new RoomEvent[] { speech, told, reward });
            Assert.IsFalse(happening.IsDone());
            RoomTapPoint point = MakeTapPoint(null);
            point.eventObject = happening;
            point.OnTapped();
            Frames.Run(10, kFrame);
            Assert.AreEqual(new[] { "speech prepared by the manager", "reward prepared by the manager", "speech starts",
                                    "speech ends", "reward starts", "reward ends" },
                            log.ToArray());
            Assert.IsTrue(speech.IsDone() && reward.IsDone() && happening.IsDone());
            Assert.IsTrue(manager.inputEnabled && !RoomArrivalTrigger.WorldBusy);
            point.OnTapped();
            Frames.Run(10, kFrame);
            Assert.AreEqual(6, log.Count, "a happening played once ignores taps");
        }

        // After a restart the happening itself is new, but steps kept done keep it done; a step that
        // repeats, or no step at all, leaves it open until it finishes.
        [TestCase(new[] { true, true }, false, true)]
        [TestCase(new[] { true, false }, false, false)]
        [TestCase(new[] { true, true }, true, false)]
        [TestCase(new bool[0], false, false)]
        public void AFreshHappeningIsDoneOnlyWhenEveryStepIsDoneForGood(bool[] stepsDone, bool repeatable, bool expected)
        {
            var log = new System.Collections.Generic.List<string>();
            WorldEvent happening = Make("Well").AddComponent<WorldEvent>();
            for (int i = 0; i < stepsDone.Length; i++)
            {
                LoggedStep step = MakeStep("step" + i, log, stepsDone[i]);
                step.repeatable = repeatable;
                if (repeatable)
                    step.Complete();
                happening.steps.Add(step);
            }
            Assert.AreEqual(expected, happening.IsDone());
        }

        [Test]
        public void TheTapSoundIgnoresTapsWhileItsClipPlaysAndWrapsToTheFirstClip()
        {
            GameObject holder = Make("Bell");
            holder.AddComponent<sp2dUIItem>();
            TapSound bell = holder.AddComponent<TapSound>();
            bell.clips.Add(AudioClip.Create("Ding", 44100, 1, 44100, false, false));
            bell.clips.Add(AudioClip.Create("Dong", 44100, 1, 44100, false, false));
            Frames.Run(1, kFrame);
            bell.OnTapped();
            AudioSource first = bell.playing;
            Assert.IsNotNull(first);
            Assert.AreEqual(1, bell.nextIndex);
            bell.OnTapped();
            Assert.AreSame(first, bell.playing);
            Assert.AreEqual(1, bell.nextIndex, "ignored while the clip plays");

            SoundManager.GetInstance().StopSource(first);
            Frames.Run(1, kFrame);
            Assert.IsNull(bell.playing, "a clip that ended no longer holds taps back");
            bell.OnTapped();
            Assert.AreEqual(0, bell.nextIndex, "after the last clip the first comes again");
            foreach (AudioClip clip in bell.clips)
                Object.DestroyImmediate(clip);
        }

        // With an event still to happen in the new room the party walks in before input comes back.
        [TestCase(false, true)]
        [TestCase(true, false)]
        public void ARoomChangeWaitsForTheWalkOnlyWhenTheRoomHasAPendingEvent(bool pending, bool inputAtOnce)
        {
            Room next = Make("Next room").AddComponent<Room>();
            next.transform.position = new Vector3(960f, 0f, 0f);
            RoomWaypoint entry = Make("Entry", next.transform).AddComponent<RoomWaypoint>();
            entry.transform.localPosition = new Vector3(-200f, 0f, 0f);
            if (pending)
                Make("Event", next.transform).AddComponent<SlowEvent>();
            GameObject hero = Make("Hero");
            BattleCharacter combatant = hero.AddComponent<BattleCharacter>();
            combatant.movement = hero.AddComponent<MovementControls>();
            PlayerCharacter member = hero.AddComponent<PlayerCharacter>();
            manager.party.Add(member);
            manager.leader = member;

            Assert.AreEqual(pending, manager.RoomHasPendingEvent(next));
            manager.OnRoomExit(next, Direction.Right, null, entry);
            Assert.AreSame(next, manager.currentRoom);
            Assert.AreEqual(inputAtOnce, manager.inputEnabled);
            Frames.Run(40, kFrame);
            Assert.IsTrue(manager.inputEnabled);
            Assert.AreEqual(entry.transform.position.x, hero.transform.position.x, 0.5f);
        }
    }
}
