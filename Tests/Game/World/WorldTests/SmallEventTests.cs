using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class SmallEventTests : RoomFixture
    {
        const float kFrame = 0.1f;
        Room room;

        [SetUp]
        public void MakeRoom()
        {
            PlayLevel("small");
            room = MakeRoom("Room");
        }

        [TearDown]
        public void EmptyPool()
        {
            foreach (ItemDisplay display in Object.FindObjectsOfType<ItemDisplay>())
                Object.DestroyImmediate(display.gameObject);
        }

        // A party member as its prefab is built, started, then hurt down to hp.
        BattleCharacter MakeCharacter(string name, int maxHP, int hp)
        {
            GameObject root = Make(name);
            root.SetActive(false);
            CharacterStats stats = root.AddComponent<CharacterStats>();
            stats.values.maxHP = maxHP;
            BattleCharacter character = root.AddComponent<BattleCharacter>();
            root.AddComponent<PlayerCharacter>();
            root.SetActive(true);
            Frames.Run(1, kFrame);
            stats.values.currentHP = hp;
            return character;
        }

        T AddSmallEvent<T>(string name, string id) where T : RoomEvent
        {
            GameObject holder = Make(name, room.transform);
            holder.SetActive(false);
            T roomEvent = holder.AddComponent<T>();
            roomEvent.eventId = id;
            holder.SetActive(true);
            room.events.Add(roomEvent);
            return roomEvent;
        }

        void MakeDisplayPool()
        {
            GameObject prefab = Make(ItemDisplay.kPrefab);
            prefab.SetActive(false);
            prefab.AddComponent<ItemDisplay>();
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            ObjectPool pool = poolObject.AddComponent<ObjectPool>();
            pool.preloads.Add(new PoolPreloadEntry {prefab = prefab, count = 1});
            poolObject.SetActive(true);
        }

        [Test]
        public void AKeyRewardAddsAllItsKeysInOneCallAndIsRecordedAtOnce()
        {
            RewardEvent reward = AddSmallEvent<RewardEvent>("Keys", "keys-id");
            var key = ScriptableObject.CreateInstance<KeyItem>();
            Keep(key);
            key.keyType = KeyType.Silver;
            reward.reward = key;
            reward.rewardCount = 3;
            var changes = new List<int>();
            InventoryState inventory = Progress.GetInventory();
            inventory.KeyCountChanged += (type, count) => changes.Add(count);
            reward.StartCoroutine(reward.Run());
            Assert.IsTrue(Progress.IsDoneEvent("keys-id"), "recorded before the presentation");
            CollectionAssert.AreEqual(new[] {3}, changes);
            Assert.AreEqual(3, inventory.GetKeyCount(KeyType.Silver));
            Assert.AreEqual(0, inventory.GetItemCount(key), "keys, not the item");
        }

        [Test]
        public void AnItemRewardIsAddedAndHeldUpFiftySixAboveTheLeader()
        {
            MakeDisplayPool();
            BattleCharacter leader = MakeCharacter("Leader", 10, 10);
            leader.transform.position = new Vector3(100f, 20f, 0f);
            leader.transform.localScale = new Vector3(-1f, 1f, 1f);
            RewardEvent reward = AddSmallEvent<RewardEvent>("Gem", "gem-id");
            reward.leaderCharacter = leader;
            reward.reward = MakeItem<Item>("Gem", 7);
            reward.rewardCount = 2;
            reward.StartCoroutine(reward.Run());
            Frames.Run(2, kFrame);
            ItemDisplay shown = Object.FindObjectOfType<ItemDisplay>();
            Assert.IsTrue(shown && shown.gameObject.activeInHierarchy);
            Assert.AreEqual(new Vector3(100f, 76f, 0f), shown.transform.position);
            Assert.AreSame(reward.reward, shown.item);
            Assert.AreEqual(2, shown.count);
            Assert.AreEqual(2, Progress.GetInventory().GetItemCount(reward.reward));
            Frames.Run(20, kFrame);
            Assert.IsFalse(shown.gameObject.activeInHierarchy, "back in the pool");
        }

        [Test]
        public void ANullRewardIsReportedAndGrantsNothing()
        {
            RewardEvent reward = AddSmallEvent<RewardEvent>("Empty", "empty-id");
            LogCapture.Start();
            reward.StartCoroutine(reward.Run());
            StringAssert.Contains(RewardEvent.kNoRewardError, LogCapture.Stop());
            CollectionAssert.IsEmpty(Progress.GetInventory().GetItemOrder());
        }

        HealingSpotEvent MakeHealingSpot(List<PlayerCharacter> party)
        {
            // The manager makes its party from prefabs when it wakes; this one is given its party after.
            ExplorationManager manager = Make("Level").AddComponent<ExplorationManager>();
            Frames.Run(1, kFrame);
            manager.party = party;
            HealingSpotEvent spot = AddSmallEvent<HealingSpotEvent>("Spot", "");
            spot.healTarget = Make("Fountain");
            return spot;
        }

        [Test]
        public void AHealingSpotHealsTheMembersAfterTheLeaderToFull()
        {
            BattleCharacter leader = MakeCharacter("Leader", 30, 5);
            BattleCharacter second = MakeCharacter("Second", 20, 4);
            PartyFollower follower = second.gameObject.AddComponent<PartyFollower>();
            var party = new List<PlayerCharacter> {leader.GetComponent<PlayerCharacter>(),
                                                   second.GetComponent<PlayerCharacter>()};
            HealingSpotEvent spot = MakeHealingSpot(party);
            Visit(room, 0);
            spot.StartCoroutine(RunThenComplete(spot));
            Frames.Run(5, kFrame);
            Assert.IsFalse(follower.enabled, "no following while the spot plays");
            Frames.Run(20, kFrame);
            Assert.IsTrue(follower.enabled);
            Assert.AreEqual(20, second.stats.values.currentHP);
            Assert.AreEqual(5, leader.stats.values.currentHP, "the leader is not healed here");
            Assert.IsTrue(spot.IsDone());
            Assert.IsNull(spot.party, "let go on completion");
        }

        [Test]
        public void AHealingSpotWithAPartyOfOneHealsNobody()
        {
            BattleCharacter leader = MakeCharacter("Leader", 30, 5);
            HealingSpotEvent spot = MakeHealingSpot(new List<PlayerCharacter> {leader.GetComponent<PlayerCharacter>()});
            Visit(room, 0);
            Assert.AreEqual(1, spot.party.Count, "the leader alone");
            spot.StartCoroutine(RunThenComplete(spot));
            Frames.Run(25, kFrame);
            Assert.AreEqual(5, leader.stats.values.currentHP);
            Assert.IsTrue(spot.IsDone());
        }

        static System.Collections.IEnumerator RunThenComplete(RoomEvent roomEvent)
        {
            System.Collections.IEnumerator run = roomEvent.Run();
            while (run.MoveNext())
                yield return run.Current;
            roomEvent.Complete();
        }

        int CuePlays(SoundManager sounds, AudioClip cue)
        {
            int count = 0;
            foreach (AudioSource source in sounds.GetComponentsInChildren<AudioSource>(true))
                if (source.isPlaying && source.clip == cue)
                    count++;
            sounds.StopAll();
            return count;
        }

        [TestCase(true, new[] {1, 1, 1}, new[] {0, 0, 0})]
        [TestCase(false, new[] {0, 0, 0}, new[] {1, 1, 1})]
        public void ASoundCuePlaysOnArrivalOrOnItsTurnWhileNotDone(bool onArrival, int[] onEnter, int[] onRun)
        {
            SoundManager sounds = SoundManager.GetInstance();
            sounds.minimumRepeatInterval = 0f;
            AudioClip cue = AudioClip.Create("Cue", 44100, 1, 44100, false, false);
            Keep(cue);
            SoundCueEvent cueEvent = AddSmallEvent<SoundCueEvent>("Cue", "cue-id");
            cueEvent.sound = cue;
            cueEvent.playOnArrival = onArrival;
            cueEvent.repeatable = true;
            for (int visit = 0; visit < 3; visit++)
            {
                room.Enter();
                Assert.AreEqual(onEnter[visit], CuePlays(sounds, cue), "arrival " + visit);
                System.Collections.IEnumerator run = room.RunEvents();
                while (run.MoveNext()) {}
                Assert.AreEqual(onRun[visit], CuePlays(sounds, cue), "run " + visit);
            }
            cueEvent.repeatable = false;
            cueEvent.Complete();
            room.Enter();
            Assert.AreEqual(0, CuePlays(sounds, cue), "silent once done");
        }
    }
}
