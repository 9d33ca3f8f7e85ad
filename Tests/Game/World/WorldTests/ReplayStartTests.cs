using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // A replay's room start as the boot and the level's start take it from the environment.
    [TestFixture]
    public class ReplayStartTests : RoomFixture
    {
        string variable;

        [SetUp]
        public void ReadFromTheTest()
        {
            variable = null;
            ReplayStart.readVariable = () => variable;
            ReplayStart.Reset();
        }

        [TearDown]
        public void ReadFromTheEnvironmentAgain()
        {
            ReplayStart.readVariable = () => System.Environment.GetEnvironmentVariable(ReplayStart.kVariable);
            ReplayStart.Reset();
        }

        [TestCase("level3:MarketLoft", "level3", "MarketLoft", Direction.None)]
        [TestCase("level3:MarketLoft:4", "level3", "MarketLoft", Direction.Left)]
        [TestCase(":Hall:1", "", "Hall", Direction.Up)]
        [TestCase("MarketLoft", null, null, Direction.None)]
        [TestCase("level3:", null, null, Direction.None)]
        [TestCase("level3::2", null, null, Direction.None)]
        [TestCase("level3:Loft:0", null, null, Direction.None)]
        [TestCase("level3:Loft:5", null, null, Direction.None)]
        [TestCase("level3:Loft:22", null, null, Direction.None)]
        [TestCase("level3:Loft:2:1", null, null, Direction.None)]
        [TestCase("", null, null, Direction.None)]
        public void ARequestIsLevelRoomAndAnOptionalTravel(string text, string level, string room, Direction travel)
        {
            string levelKey, roomName;
            Direction travelled;
            Assert.AreEqual(room != null, ReplayStart.Parse(text, out levelKey, out roomName, out travelled));
            Assert.AreEqual(level, levelKey);
            Assert.AreEqual(room, roomName);
            Assert.AreEqual(travel, travelled);
        }

        // Two rooms of a layout, the loft with an entry on its left side and one on its top.
        LevelLayout MakeLayout(out Room loft, out RoomWaypoint leftEntry, out RoomWaypoint topEntry)
        {
            LevelLayout layout = Make("Level").AddComponent<LevelLayout>();
            Room hall = MakeRoom("Market Hall");
            loft = MakeRoom("Market Loft", 1);
            leftEntry = MakeWaypoint(loft, "Loft Left Entry");
            topEntry = MakeWaypoint(loft, "Loft Top Entry");
            loft.data.waypoint4 = leftEntry;
            loft.data.waypoint1 = topEntry;
            layout.startRoom = hall;
            layout.rooms.Add(hall);
            layout.rooms.Add(loft);
            return layout;
        }

        // The room is named without its spaces; a party travelling right comes in at the room's left
        // side, one travelling down at its top; without a travel the first of right, left, up and down
        // that has its entry is taken (the loft has none on its right side, so left is never the default).
        [TestCase("level3:MarketLoft", Direction.Right, "Loft Left Entry")]
        [TestCase("level3:MarketLoft:2", Direction.Right, "Loft Left Entry")]
        [TestCase("level3:MarketLoft:3", Direction.Down, "Loft Top Entry")]
        public void TheRoomIsFoundByItsNameAndEnteredAtTheSideItIsComeInAt(string text, Direction travel,
                                                                             string entryName)
        {
            Room loft;
            RoomWaypoint leftEntry, topEntry;
            LevelLayout layout = MakeLayout(out loft, out leftEntry, out topEntry);
            variable = text;
            Assert.IsTrue(ReplayStart.Requested);
            RoomWaypoint entry;
            Direction travelled;
            Assert.AreSame(loft, ReplayStart.TakeRoom(layout, out entry, out travelled));
            Assert.AreEqual(travel, travelled);
            Assert.AreEqual(entryName, entry.name);
        }

        // A retry or a travel loads a level again: it starts as the game starts it.
        [Test]
        public void TheLevelAndTheRoomAreTakenOnce()
        {
            Room loft;
            RoomWaypoint leftEntry, topEntry;
            LevelLayout layout = MakeLayout(out loft, out leftEntry, out topEntry);
            variable = "level3:MarketLoft";
            Assert.AreEqual("level3", ReplayStart.TakeLevel());
            Assert.IsNull(ReplayStart.TakeLevel(), "the level a second time");
            RoomWaypoint entry;
            Direction travelled;
            Assert.AreSame(loft, ReplayStart.TakeRoom(layout, out entry, out travelled));
            Assert.IsNull(ReplayStart.TakeRoom(layout, out entry, out travelled), "the room a second time");
            Assert.IsNull(entry);
            Assert.AreEqual(Direction.None, travelled);
            Assert.IsTrue(ReplayStart.Requested, "still a replay started in a room, for the boot's clips");
        }

        // Without a request, with a level left empty, with a room the level lacks or an entry the room
        // lacks, the game starts as it would (the last two logged).
        [TestCase(null, false, null)]
        [TestCase("level3:Cellar", true, "ReplayStart: the level has no room Cellar; it starts in its start room")]
        [TestCase("level3:MarketLoft:4", true,
                  "ReplayStart: the room MarketLoft has no entry for travel 4; it starts in its start room")]
        [TestCase("Loft", false, "ReplayStart: \"Loft\" is not LEVEL:ROOM[:TRAVEL]; the game starts as usual")]
        public void AStartThatCannotBeMadeStartsAsTheGameDoes(string text, bool requested, string logged)
        {
            Room loft;
            RoomWaypoint leftEntry, topEntry;
            LevelLayout layout = MakeLayout(out loft, out leftEntry, out topEntry);
            variable = text;
            LogCapture.Start();
            Assert.AreEqual(requested, ReplayStart.Requested);
            RoomWaypoint entry;
            Direction travelled;
            Assert.IsNull(ReplayStart.TakeRoom(layout, out entry, out travelled));
            string said = LogCapture.Stop();
            Assert.IsNull(entry);
            Assert.AreEqual(Direction.None, travelled);
            if (logged != null)
                StringAssert.Contains(logged, said);
            else
                Assert.IsEmpty(said.Trim());
        }

        [Test]
        public void AnEmptyLevelKeepsTheBootsFirstLevel()
        {
            variable = ":MarketLoft";
            Assert.IsTrue(ReplayStart.Requested);
            Assert.IsNull(ReplayStart.TakeLevel());
        }
    }
}
