using System.Collections;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // A room's sign follows what the party has done, and a lesson about walking on waits for an open way.
    [TestFixture]
    public class RoomSignTests : RoomFixture
    {
        const string kBattleId = "roost-battle";

        [SetUp]
        public void Install()
        {
            var languages = new TestLanguages("Signs");
            languages.Table("EN", "Signs", "before", "Win the battle.", "won", "The way is free.", "opened",
                            "Walk on to the exit.");
            languages.settings.defaultLanguage = "EN";
            languages.Install();
            PlayLevel("keep");
        }

        [TearDown]
        public void Restore() { TestLanguages.Restore(); }

        // A sign reading "before" that steps on to "won" with the battle and to "opened" with the chest.
        StepSign MakeSign(RoomEvent battle, TreasureChest chest)
        {
            GameObject holder = Make("Sign");
            holder.SetActive(false);
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            holder.AddComponent<sp2dTextMesh>();
            LocalizedTextMesh text = holder.AddComponent<LocalizedTextMesh>();
            text.textKey = "before";
            text.tableName = "Signs";
            text.keepCase = true;
            text.styles.Add(new LanguageTextStyle {languageCode = LanguageCode.EN, scale = Vector3.one});
            StepSign sign = holder.AddComponent<StepSign>();
            sign.steps.Add(new SignStep {roomEvent = battle, textKey = "won"});
            sign.steps.Add(new SignStep {chest = chest, textKey = "opened"});
            holder.SetActive(true);
            Frames.Run(1);
            return sign;
        }

        static string Shown(StepSign sign) { return sign.GetComponent<sp2dTextMesh>().GetText(); }

        [Test]
        public void TheSignTellsTheNextStepOnceABattleIsWonAndAChestOpened()
        {
            Room roost = MakeRoom("Roost");
            ScriptedEvent battle = AddEvent(roost, "Battle", kBattleId, true);
            TreasureChest chest = Make("Chest").AddComponent<TreasureChest>();
            StepSign sign = MakeSign(battle, chest);
            Assert.AreEqual("Win the battle.", Shown(sign));

            battle.completes = false;
            Visit(roost);
            Frames.Run(1);
            Assert.AreEqual("Win the battle.", Shown(sign), "a lost battle leaves the way closed");

            battle.completes = true;
            Visit(roost);
            Frames.Run(1);
            Assert.AreEqual("The way is free.", Shown(sign));

            chest.opened = true;
            Frames.Run(1);
            Assert.AreEqual("Walk on to the exit.", Shown(sign));
        }

        [Test]
        public void AStepKeptInTheProgressShowsFromTheStart()
        {
            Progress.MarkDoneEvent(kBattleId, true);
            Room roost = MakeRoom("Roost");
            ScriptedEvent battle = AddEvent(roost, "Battle", kBattleId, true);
            StepSign sign = MakeSign(battle, null);
            Assert.AreEqual("The way is free.", Shown(sign));
        }

        // The entrance's events: the wait for the way east, then a lesson that walks on.
        Room Entrance(bool blocked, out ScriptedEvent lesson)
        {
            Room entrance = MakeRoom("Entrance");
            entrance.data.blocked2 = blocked;
            OpenWayWait wait = Make("Wait", entrance.transform).AddComponent<OpenWayWait>();
            wait.direction = Direction.Right;
            entrance.events.Add(wait);
            lesson = AddEvent(entrance, "Lesson", "lesson-id", true);
            return entrance;
        }

        [Test]
        public void ALessonAfterTheWaitComesOnlyOnceTheWayIsOpen()
        {
            ScriptedEvent lesson;
            Room entrance = Entrance(true, out lesson);
            entrance.Enter();
            IEnumerator run = entrance.RunEvents();
            for (int i = 0; i < 20; i++)
                Assert.IsTrue(run.MoveNext(), "the room waits while its way east is locked");
            CollectionAssert.DoesNotContain(log, "Lesson run");

            entrance.data.blocked2 = false;
            while (run.MoveNext()) {}
            CollectionAssert.Contains(log, "Lesson run");
            Assert.IsTrue(lesson.IsDone());
        }

        [Test]
        public void AWayOpenOnArrivalLetsTheLessonPlayAtOnce()
        {
            ScriptedEvent lesson;
            Room entrance = Entrance(false, out lesson);
            Visit(entrance, 3);
            Assert.IsTrue(lesson.IsDone());
        }
    }
}
