using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // Battles of the world's rooms: the group placed on arrival, the ambush roll and its mirroring, and
    // an event that only a victory completes.
    public class BattleEventTests : EncounterFixture
    {
        Room room;

        [SetUp]
        public void MakeRoom() { room = Make("Room").AddComponent<Room>(); }

        T AddEvent<T>(params float[] spawnXs) where T : BattleEvent
        {
            GameObject holder = Make(typeof(T).Name, room.transform);
            holder.SetActive(false);
            T battle = holder.AddComponent<T>();
            holder.SetActive(true);
            foreach (float x in spawnXs)
            {
                EnemySpawnPoint point = Make("Spawn", room.transform).AddComponent<EnemySpawnPoint>();
                point.prefab = pool.GetPrefab(kEnemyPrefab);
                point.transform.localPosition = new Vector3(x, 10f, 0f);
                point.direction = Direction.Left;
                battle.encounter.spawnPoints.Add(point);
            }
            battle.Init(null, room);
            return battle;
        }

        [Test]
        public void TestEachArrivalFightsExactlyTheAuthoredGroup()
        {
            BattleEvent battle = AddEvent<BattleEvent>(100f, 200f);
            battle.Prepare();
            var first = new List<BattleCharacter>(battle.encounter.enemies);
            Assert.AreEqual(2, first.Count);
            Assert.AreEqual(100f, first[0].transform.localPosition.x, 1e-3f);
            Assert.AreSame(room.transform, first[0].transform.parent);
            battle.Complete(); // the battle was not won
            Assert.IsFalse(battle.IsDone());
            battle.Prepare();
            Step(1);
            Assert.AreEqual(2, battle.encounter.enemies.Count, "the group is not appended again");
            foreach (BattleCharacter old in first)
                if (!battle.encounter.enemies.Contains(old))
                    Assert.IsFalse(old.gameObject.activeSelf, "the earlier instance went back to the pool");
        }

        [Test]
        public void TestSpawnPointSetsValueAndScale()
        {
            BattleEvent battle = AddEvent<BattleEvent>(0f);
            EnemySpawnPoint point = battle.encounter.spawnPoints[0];
            point.scale = 1.5f;
            battle.Prepare();
            BattleCharacter enemy = battle.encounter.enemies[0];
            Assert.AreEqual(6, enemy.GetRewardValue(), "a negative spawn value keeps the prefab's");
            Assert.AreEqual(1.5f, enemy.transform.localScale.x, 1e-4f);
            point.spawnValue = 0;
            battle.Prepare();
            Assert.AreEqual(0, battle.encounter.enemies[0].GetRewardValue());
        }

        // The spawned enemy's marker: the standout variant when the character is configured for it, else
        // the higher-grade one when its level's entry has a grade above 1, else the plain one.
        [TestCase(false, 1, 1, 0)]
        [TestCase(false, 2, 1, 0)]
        [TestCase(false, 2, 2, 1)]
        [TestCase(true, 2, 2, 2)]
        [TestCase(true, 1, 1, 2)]
        public void TestTheSpawnPicksTheMarkersVariant(bool distinct, int spawnLevel, int grade, int variant)
        {
            BattleCharacter prefab = BuildCharacter<BattleCharacter>("MarkedSlime", true, 20);
            prefab.distinctMarker = distinct;
            CharacterMarker marker = prefab.gameObject.AddComponent<CharacterMarker>();
            marker.variantObjects = new[] { Make("Plain", prefab.transform), Make("Graded", prefab.transform),
                                            Make("Standout", prefab.transform) };
            var table = ScriptableObject.CreateInstance<LevelTable>();
            table.levels = new List<LevelData> { new LevelData { level = 1 }, new LevelData { level = 2, grade = grade } };
            prefab.gameObject.AddComponent<CharacterLevel>().table = table;
            prefab.gameObject.SetActive(false);
            pool.Preload(prefab.gameObject, 1);
            BattleEvent battle = AddEvent<BattleEvent>(0f);
            battle.encounter.spawnPoints[0].prefab = prefab.gameObject;
            battle.encounter.spawnPoints[0].level = spawnLevel;
            battle.Prepare();
            CharacterMarker spawned = battle.encounter.enemies[0].GetDisplayHelper();
            Object.DestroyImmediate(table);
            Assert.AreEqual(variant, spawned.variant);
            for (int i = 0; i < spawned.variantObjects.Length; i++)
                Assert.AreEqual(i == variant, spawned.variantObjects[i].activeSelf, "variant object " + i);
        }

        // A level under restriction takes the restricted action away from its battles.
        [TestCase(true, false)]
        [TestCase(false, true)]
        public void TestTheLevelsRestrictionWithholdsTheRestrictedAction(bool flagged, bool allowed)
        {
            var level = ScriptableObject.CreateInstance<Level>();
            level.levelKey = "restriction-" + flagged;
            level.flagged = flagged;
            GameProgress progress = GameProgress.GetInstance();
            progress.AddLevel(level, false);
            progress.SetCurrentLevel(level);
            BattleEvent battle = AddEvent<BattleEvent>(0f);
            progress.SetCurrentLevel(null);
            Object.DestroyImmediate(level);
            Assert.AreEqual(allowed, battle.encounter.restrictedActionAllowed);
        }

        [TestCase(0f, false)]
        [TestCase(1f, true)]
        public void TestAmbushChance(float chance, bool happens)
        {
            AmbushBattleEvent ambush = AddEvent<AmbushBattleEvent>(50f);
            ambush.chance = chance;
            ambush.Prepare();
            Assert.AreEqual(happens, ambush.happened);
            Assert.AreEqual(happens ? 1 : 0, ambush.encounter.enemies.Count);
            if (happens)
                Assert.IsFalse(ambush.encounter.enemies[0].gameObject.activeSelf, "hidden until the intro");
        }

        [Test]
        public void TestNotOnFirstVisitWaitsForTheFirstCompletedRun()
        {
            AmbushBattleEvent ambush = AddEvent<AmbushBattleEvent>(50f);
            ambush.chance = 1f;
            ambush.notOnFirstVisit = true;
            ambush.Prepare();
            Assert.IsFalse(ambush.happened);
            room.clearCount = 1;
            ambush.Prepare();
            Assert.IsTrue(ambush.happened);
        }

        // The group goes behind a party facing side 2; the mirroring starts from the authored places on
        // every arrival, so it never compounds.
        [Test]
        public void TestAmbushMirrorsBehindThePartyOncePerArrival()
        {
            AmbushBattleEvent ambush = AddEvent<AmbushBattleEvent>(50f, 120f);
            ambush.chance = 1f;
            ambush.encounter.layout = BattleSetup.kLayoutLeft;
            GameObject level = Make("Level");
            level.SetActive(false);
            ExplorationManager explorer = level.AddComponent<ExplorationManager>();
            explorer.currentEntry = Make("Entry").AddComponent<RoomWaypoint>();
            explorer.currentEntry.facing = Direction.Right;
            ambush.Init(explorer, room);
            for (int arrival = 0; arrival < 2; arrival++)
            {
                ambush.Prepare();
                Assert.AreEqual(BattleSetup.kLayoutMirrored, ambush.encounter.layout);
                Assert.AreEqual(-50f, ambush.encounter.spawnPoints[0].transform.localPosition.x, 1e-3f);
                Assert.AreEqual(-120f, ambush.encounter.enemies[1].transform.localPosition.x, 1e-3f);
                foreach (EnemySpawnPoint point in ambush.encounter.spawnPoints)
                    Assert.AreEqual(Direction.Right, point.direction);
            }
        }

        // The battle stops the exploration music and the followers; once it has ended the music plays again
        // from its start and the members from index 1 follow again. The leader is never touched.
        [Test]
        public void TestRunRestartsTheMusicAndSuspendsTheFollowersForTheBattle()
        {
            List<PlayerCharacter> party = MakeParty(3);
            var follows = new List<PartyFollower>();
            foreach (PlayerCharacter member in party)
                follows.Add(member.gameObject.AddComponent<PartyFollower>());
            GameObject level = Make("Level");
            level.SetActive(false);
            ExplorationManager explorer = level.AddComponent<ExplorationManager>();
            explorer.party = party;
            explorer.levelMusic = AudioClip.Create("LevelMusic", 44100 * 20, 1, 44100, false, false);
            SoundManager sounds = SoundManager.GetInstance();
            sounds.PlayKeyedClip(explorer.levelMusic, ExplorationManager.kMusicKey, 1f, true, 0f,
                                 128, SoundManager.MusicGroup);
            BattleEvent battle = AddEvent<BattleEvent>(100f);
            battle.Init(explorer, room);
            battle.Prepare();
            battle.StartCoroutine(battle.Run());
            Step(2);
            Assert.IsTrue(controller.InBattle);
            Assert.IsFalse(sounds.HasKey(ExplorationManager.kMusicKey), "the exploration music stops");
            Assert.IsTrue(follows[0].enabled, "the leader is left alone");
            Assert.IsFalse(follows[1].enabled);
            Assert.IsFalse(follows[2].enabled);
            controller.StartCoroutine(controller.CleanUpBattle());
            Step(3);
            Assert.IsFalse(controller.InBattle);
            AudioSource after = sounds.GetKeyedSource(ExplorationManager.kMusicKey);
            Assert.IsNotNull(after, "the exploration music plays again");
            Assert.AreSame(explorer.levelMusic, after.clip);
            Assert.IsTrue(after.isPlaying && after.loop);
            Assert.AreEqual(1f, after.volume, 1e-4f);
            Assert.Less(after.time, 0.5f, "from its start (the mixer's clock runs in real time)");
            foreach (PartyFollower follow in follows)
                Assert.IsTrue(follow.enabled);
            sounds.StopKeyed(ExplorationManager.kMusicKey);
        }

        [Test]
        public void TestAFailedRollClearsAnEarlierAmbush()
        {
            AmbushBattleEvent ambush = AddEvent<AmbushBattleEvent>(50f);
            ambush.chance = 1f;
            ambush.Prepare();
            ambush.chance = 0f;
            ambush.Prepare();
            Assert.IsFalse(ambush.happened);
            Assert.IsEmpty(ambush.encounter.enemies);
        }
    }
}
