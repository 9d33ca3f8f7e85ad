using Battle;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class StoryEventTests : RoomFixture
    {
        Room room;

        [SetUp]
        public void MakeStoryRoom()
        {
            PlayLevel("story");
            room = MakeRoom("Room");
            PartyJoinEvent.nextMemberIndex = 1;
        }

        T AddStoryEvent<T>(string name, string id) where T : RoomEvent
        {
            GameObject holder = Make(name, room.transform);
            holder.SetActive(false);
            T roomEvent = holder.AddComponent<T>();
            roomEvent.eventId = id;
            holder.SetActive(true);
            room.events.Add(roomEvent);
            return roomEvent;
        }

        [Test]
        public void ADialogueWithoutASceneLogsAndIsDone()
        {
            DialogueEvent dialogue = AddStoryEvent<DialogueEvent>("Dialogue", "talk");
            dialogue.scene = null;
            LogCapture.Start();
            Visit(room);
            StringAssert.Contains(DialogueEvent.kNoSceneError, LogCapture.Stop());
            Assert.IsTrue(dialogue.IsDone());
        }

        // A level's conversation is authored on its event: the copy the level makes of it keeps every
        // line and answer, or the event plays nothing.
        [Test]
        public void ADialogueCopiedFromItsObjectKeepsItsLinesAndAnswers()
        {
            DialogueEvent dialogue = AddStoryEvent<DialogueEvent>("Dialogue", "talk");
            var choice = new Flow.ConversationLine { id = "ask", kind = Flow.ConversationLine.kChoice };
            choice.answers.Add(new Flow.ConversationAnswer { textKey = "yes", id = "thanks", experience = 20 });
            dialogue.scene = new Flow.Conversation();
            dialogue.scene.lines.Add(new Flow.ConversationLine { id = "hello", textKey = "greeting", speaker = 1 });
            dialogue.scene.lines.Add(choice);
            GameObject copy = Object.Instantiate(dialogue.gameObject) as GameObject;
            Flow.Conversation scene = copy.GetComponent<DialogueEvent>().scene;
            Assert.IsNotNull(scene);
            Assert.AreEqual(2, scene.lines.Count);
            Assert.AreEqual("greeting", scene.lines[0].textKey);
            Assert.AreEqual(1, scene.lines[0].speaker);
            Assert.AreEqual(1, scene.lines[1].answers.Count);
            Assert.AreEqual("thanks", scene.lines[1].answers[0].id);
            Assert.AreEqual(20, scene.lines[1].answers[0].experience);
            Object.Destroy(copy);
        }

        [TestCase(false)]
        [TestCase(true)]
        public void AGiftSetsItsMilestoneAndSavesEvenWhenSet(bool alreadySet)
        {
            if (alreadySet)
                Progress.SetMilestone(GiftSceneEvent.kMilestone, false);
            int saves = 0;
            Progress.Saved += () => saves++;
            GiftSceneEvent gift = AddStoryEvent<GiftSceneEvent>("Gift", "gift");
            gift.Complete();
            Assert.IsTrue(Progress.HasMilestone(GiftSceneEvent.kMilestone));
            Assert.AreEqual(1, saves);
            Assert.IsFalse(Progress.HasMilestone(GatherGiftSceneEvent.kMilestone));
        }

        [Test]
        public void TheNextMemberFollowsTheJoinEventsAlreadyDone()
        {
            PartyJoinEvent first = AddStoryEvent<PartyJoinEvent>("Join 1", "join1");
            AddStoryEvent<PartyJoinEvent>("Join 2", "join2");
            Assert.AreEqual(1, PartyJoinEvent.CountNextMember(), "none done: the second member");
            first.done = true; // as restored from the save after a restart
            Assert.AreEqual(2, PartyJoinEvent.CountNextMember(), "then the third");
        }

        [Test]
        public void AJoinPastThePartyLogsAndPresentsNothing()
        {
            PartyJoinEvent join = AddStoryEvent<PartyJoinEvent>("Join", "join");
            LogCapture.Start();
            Visit(room);
            StringAssert.Contains("no party member 2 to present", LogCapture.Stop());
            Assert.AreEqual(1, PartyJoinEvent.nextMemberIndex);
            Assert.IsTrue(join.IsDone());
        }
    }
}
