using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // What rides on a room event's done state from the level's start: the exit kept closed until the
    // event is done (a battle to be won), and the supplies the party carries in until then.
    [TestFixture]
    public class EventTermsTests : RoomFixture
    {
        const float kFrame = 1f / 60f;
        const string kBattleId = "battle-id";

        static void Step(int frames) { Frames.Run(frames, kFrame); }

        // A level start: the room (its east way authored open or closed), its event woken from the
        // progress and the lock on the way east.
        EventExitLock StartLevel(out ScriptedEvent battle, bool authoredBlocked = true)
        {
            PlayLevel("keep");
            Room hall = MakeRoom("Hall");
            hall.data.blocked2 = authoredBlocked;
            battle = AddEvent(hall, "Battle", kBattleId, true);
            EventExitLock exitLock = Make("Terms").AddComponent<EventExitLock>();
            exitLock.roomEvent = battle;
            exitLock.room = hall;
            exitLock.direction = Direction.Right;
            Step(1);
            return exitLock;
        }

        static void Fight(ScriptedEvent battle, bool won)
        {
            battle.completes = won;
            Visit(battle.room);
        }

        [TestCase(true, false)]
        [TestCase(false, true)]
        public void ASavedEventDecidesTheWayOnTheNextStart(bool won, bool closed)
        {
            ScriptedEvent battle;
            StartLevel(out battle);
            Fight(battle, won);
            SaveAndRestart();
            Progress.LoadSaved();

            EventExitLock restarted = StartLevel(out battle);
            Assert.AreEqual(closed, restarted.room.data.blocked2);
            Step(2);
            Assert.AreEqual(closed, restarted.room.data.blocked2, "nothing opens it before a win");
        }

        [Test]
        public void AWayAuthoredOpenIsClosedWhileTheEventIsToCome()
        {
            ScriptedEvent battle;
            EventExitLock exitLock = StartLevel(out battle, false);
            Assert.IsTrue(exitLock.room.data.blocked2);
            Assert.IsFalse(exitLock.room.data.blocked4, "only the locked side");
        }

        [Test]
        public void AWinOpensTheWayAndALossKeepsItClosed()
        {
            ScriptedEvent battle;
            EventExitLock exitLock = StartLevel(out battle);
            Fight(battle, false);
            Step(1);
            Assert.IsTrue(exitLock.room.data.blocked2);
            Fight(battle, true);
            Step(1);
            Assert.IsFalse(exitLock.room.data.blocked2);
        }

        // The party's supplies: a new game's inventory gets them, one that holds some of the item or a
        // level whose event is done gets none.
        [TestCase(false, 0, 3)]
        [TestCase(false, 1, 1)]
        [TestCase(true, 0, 0)]
        public void SuppliesComeInWhileTheEventIsToCome(bool won, int held, int expected)
        {
            Item potion = MakeItem<Item>("Potion", 1);
            ScriptedEvent battle;
            StartLevel(out battle);
            if (won)
                Fight(battle, true);
            InventoryState inventory = Progress.GetInventory();
            if (held > 0)
                inventory.AddItems(potion, held, false);
            EventSupplies supplies = Make("Supplies").AddComponent<EventSupplies>();
            supplies.roomEvent = battle;
            supplies.item = potion;
            supplies.count = 3;
            Step(1);
            Assert.AreEqual(expected, inventory.GetItemCount(potion));
        }
    }
}
