using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // Enemies' drops: the percent and coin rolls, the spawn point's extra entry, and the dropped item's
    // hop, tap and collection.
    public class DropTests : EncounterFixture
    {
        [TestCase(0, 0, false)] // a chance of 0 never drops, even on a roll of 0
        [TestCase(0, 1, true)]
        [TestCase(1, 1, true)]
        [TestCase(2, 1, false)]
        [TestCase(99, 99, true)]
        public void TestPercentRoll(int roll, int chance, bool drops)
        {
            Assert.AreEqual(drops, DropComponent.Wins(roll, chance));
        }

        [TestCase(0.75f, false)]
        [TestCase(0.7499f, true)]
        public void TestCoinRollAgainstTheDefaultChance(float roll, bool coins)
        {
            Assert.AreEqual(coins, DropComponent.RollsCoins(roll, 0.75f));
        }

        // A won coin roll bursts the coins from the enemy towards the HUD's currency count, which shows
        // itself; without one the burst is logged and goes back to the pool.
        [TestCase(true)]
        [TestCase(false)]
        public void TestCoinsBurstTowardsTheCurrencyCount(bool withCount)
        {
            GameObject prefab = Make(DropComponent.kCoinBurstPrefab);
            prefab.SetActive(false);
            prefab.AddComponent<ParticleSystem>().maxParticles = 100;
            prefab.AddComponent<CurrencyBurst>();
            pool.Preload(prefab, 1);
            ScreenLayers layers = Make("Layers").AddComponent<ScreenLayers>();
            if (withCount)
            {
                layers.currencyCounter = Make("Currency").AddComponent<CollectiblesPanel>();
            }
            BattleCharacter enemy = SpawnEnemy();
            enemy.transform.position = new Vector3(120f, 40f, 0f);
            DropComponent drops = enemy.gameObject.AddComponent<DropComponent>();
            drops.coinChance = 1f;
            LogCapture.Start();
            drops.Drop();
            string log = LogCapture.Stop();
            Assert.IsNotNull(drops.coinBurst);
            if (!withCount)
            {
                StringAssert.Contains("no currency counter for the coins to fly to", log);
                Step(1);
                Assert.IsFalse(drops.coinBurst.gameObject.activeSelf, "back in the pool");
                return;
            }
            Assert.That(drops.LastCoins, Is.InRange(5, 14));
            Assert.AreEqual(enemy.GetCenter(), drops.coinBurst.transform.position);
            Assert.IsTrue(drops.coinBurst.gameObject.activeSelf);
            Assert.AreSame(layers.currencyCounter.gameObject, drops.coinBurst.attractor.gameObject);
            Assert.IsTrue(layers.currencyCounter.IsShown());
        }

        [Test]
        public void TestSetDropsLeavesExactlyOneExtraEntry()
        {
            DropComponent drops = SpawnEnemy().gameObject.AddComponent<DropComponent>();
            Item a = ScriptableObject.CreateInstance<Item>();
            Item b = ScriptableObject.CreateInstance<Item>();
            drops.extraDrops.AddRange(new[] {a, b});
            drops.extraChances.AddRange(new[] {10, 20});
            drops.SetDrops(b, 50);
            CollectionAssert.AreEqual(new[] {b}, drops.extraDrops);
            CollectionAssert.AreEqual(new[] {50}, drops.extraChances);
            Object.DestroyImmediate(a);
            Object.DestroyImmediate(b);
        }

        BattleDrop MakeDrop(Item item)
        {
            GameObject drop = Make("Drop");
            GameObject touch = Make("Drop Touch", drop.transform);
            touch.AddComponent<BoxCollider2D>();
            touch.AddComponent<sp2dUIItem>();
            BattleDrop battleDrop = drop.AddComponent<BattleDrop>();
            battleDrop.item = item;
            return battleDrop;
        }

        [Test]
        public void TestDropsHopIndependentlyAndCannotBeTappedMidHop()
        {
            Item gem = ScriptableObject.CreateInstance<Item>();
            var hops = new List<float>();
            var drops = new List<BattleDrop>();
            for (int i = 0; i < 40; i++)
            {
                BattleDrop drop = MakeDrop(gem);
                drop.Drop(Vector3.zero, 0.5f, 100f);
                hops.Add(drop.HopSeconds);
                drops.Add(drop);
            }
            int longHops = hops.FindAll(h => h > BattleDrop.kShortHop).Count;
            Assert.That(longHops, Is.InRange(10, 30), "about half hop long");
            Assert.IsFalse(drops[0].touchItem.enabled, "untouchable while it hops");
            Step(FramesFor(BattleDrop.kLongHop) + 2);
            Assert.IsTrue(drops[0].touchItem.enabled, "touchable once landed");
            Assert.IsFalse(drops[0].collected);
            Object.DestroyImmediate(gem);
        }

        static int FramesFor(float seconds) { return Mathf.CeilToInt(seconds / kFrame); }

        [Test]
        public void TestLandedDropsCollectThemselvesOnVictory()
        {
            Item gem = ScriptableObject.CreateInstance<Item>();
            List<PlayerCharacter> party = MakeParty(1);
            BattleCharacter leader = party[0].combatant;
            AddClip(leader.animation, "Idle", 4);
            AddClip(leader.animation, BattleCharacter.kItemReceivedClip, 10);
            controller.StartBattle(party, new BattleSetup(), null, null, false);
            BattleDrop drop = MakeDrop(gem);
            drop.Drop(Vector3.zero, 0.5f, 100f);
            Step(FramesFor(BattleDrop.kLongHop) + 2);
            int before = GameProgress.GetInstance().GetInventory().GetItemCount(gem);
            controller.SetState(BattleState.Victory, null);
            Assert.IsTrue(drop.collected);
            Assert.AreEqual(before + 1, GameProgress.GetInstance().GetInventory().GetItemCount(gem));
            Step(FramesFor(0.5f) + 2);
            Assert.IsTrue(leader.animation.IsPlayingClip(BattleCharacter.kItemReceivedClip),
                          "the leader reacts when the item reaches it");
            Object.DestroyImmediate(gem);
        }

        [Test]
        public void TestActOnPickupItemCollectedAfterTheEndGivesNothing()
        {
            var potion = ScriptableObject.CreateInstance<ItemDescriptor>();
            potion.actOnPickup = true;
            potion.actionPrefab = Make("Not pooled");
            controller.StartBattle(MakeParty(1), new BattleSetup(), null, null, false);
            controller.StartCoroutine(controller.EndBattle());
            Assert.IsTrue(controller.BattleOver);
            BattleDrop drop = MakeDrop(potion);
            int before = GameProgress.GetInstance().GetInventory().GetItemCount(potion);
            LogCapture.Start();
            drop.Collect();
            string log = LogCapture.Stop();
            Assert.AreEqual(before, GameProgress.GetInstance().GetInventory().GetItemCount(potion));
            Assert.AreEqual(0, BattleAction.running.Count);
            StringAssert.DoesNotContain("has no action prefab", log, "no action is even looked for");
            Object.DestroyImmediate(potion);
        }
    }
}
