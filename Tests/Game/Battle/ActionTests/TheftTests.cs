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
    // The item carrier: its theft from the party's inventory, its grab, its fades and the stolen items it
    // flings out when it leaves the battle.
    [TestFixture]
    public class TheftTests : ActionFixture
    {
        const int kFadeFrames = 6;
        ShedBC thief;
        BattleCharacter hero;
        readonly List<Object> assets = new List<Object>();

        [SetUp]
        public void MakeThiefAndLeader()
        {
            thief = BuildCharacter<ShedBC>("Shed", true, 40);
            thief.transform.position = new Vector3(100f, 0f, 0f);
            thief.facingSource.SetFacing(Direction.Left);
            AddClip(thief.animation, "Idle", 10);
            AddClip(thief.animation, ShedBC.kFadeClip, kFadeFrames);
            AddClip(thief.animation, ShedStealAction.kStealClip, 50);
            hero = MakeFighter("Hero", false);
            hero.transform.position = new Vector3(-100f, 0f, 0f);
            AddClip(hero.animation, "Idle", 10);
            GameObject level = Make("Level");
            level.AddComponent<LevelLayout>();
            ExplorationManager world = level.AddComponent<ExplorationManager>();
            PlayerCharacter leader = hero.gameObject.AddComponent<PlayerCharacter>();
            leader.combatant = hero;
            world.leader = leader;
            PooledPrefab<Grabber>(Grabber.kPrefabName, 1);
            PooledPrefab<sp2dSprite>(ShedStealAction.kItemSpritePrefab, 1);
        }

        [TearDown]
        public void DropAssets()
        {
            foreach (Object asset in assets)
                Object.DestroyImmediate(asset);
            assets.Clear();
        }

        ItemDescriptor Held(string name, bool stealable)
        {
            var item = ScriptableObject.CreateInstance<ItemDescriptor>();
            item.name = name;
            item.stealable = stealable;
            assets.Add(item);
            GameProgress.GetInstance().GetInventory().AddItem(item, false);
            return item;
        }

        // x and y only: depth does not count.
        float PlanarReach()
        {
            Vector3 from = ShedStealAction.GrabberOrigin(thief), to = hero.GetCenter();
            return new Vector2(to.x - from.x, to.y - from.y).magnitude;
        }

        // Runs the move to its end, noting whether the thief was guarded when the grabber first showed and
        // the grabber's longest reach.
        void RunTheft(ShedStealAction steal, out bool guardedAtReach, out float longest)
        {
            Play(steal);
            guardedAtReach = true;
            longest = 0f;
            bool reached = false;
            for (int i = 0; i < 120; ++i)
            {
                Step(1);
                Grabber grabber = steal.GetGrabber();
                if (!grabber || !grabber.gameObject.activeSelf)
                    continue;
                if (!reached)
                    guardedAtReach = thief.IsGuarded();
                reached = true;
                longest = Mathf.Max(longest, grabber.length);
            }
        }

        [TestCase(true, TestName = "a faded thief fades in, then steals, and stays in view")]
        [TestCase(false, TestName = "a thief in view steals, then fades out")]
        public void TestTheftTakesOneStealableItemFromTheInventory(bool fadedFirst)
        {
            ItemDescriptor gem = Held("Gem", true);
            ItemDescriptor key = Held("Key", false);
            if (fadedFirst)
            {
                thief.StartFadeOut();
                Step(kFadeFrames + 2);
                Assert.IsTrue(thief.IsGuarded());
            }
            var steal = BeginAction<ShedStealAction>(thief);
            bool guardedAtReach;
            float longest;
            RunTheft(steal, out guardedAtReach, out longest);
            Assert.IsFalse(guardedAtReach, "in view while it reaches");
            Assert.AreEqual(!fadedFirst, thief.IsGuarded());
            Assert.AreEqual(fadedFirst ? 1f : thief.fadedAlpha, thief.animation.GetTintColor().a, 1e-4f);
            float reach = PlanarReach();
            Assert.AreEqual(reach, longest, 1e-3f, "reached the leader's centre");
            Assert.AreEqual(0, GameProgress.GetInstance().GetInventory().GetItemCount(gem));
            Assert.AreEqual(1, GameProgress.GetInstance().GetInventory().GetItemCount(key), "not stealable");
            CollectionAssert.AreEqual(new[] {gem}, thief.GetCarriedItems());
            steal.Finish();
        }

        [Test]
        public void TestTheftWithNothingStealableStillReachesAndTakesNothing()
        {
            ItemDescriptor key = Held("Key", false);
            var steal = BeginAction<ShedStealAction>(thief);
            bool guardedAtReach;
            float longest;
            RunTheft(steal, out guardedAtReach, out longest);
            Assert.That(longest, Is.GreaterThan(Grabber.kRestingLength + 100f), "the grabber still reached out");
            Assert.AreEqual(Grabber.kRestingLength, steal.GetGrabber().length, "and came back");
            Assert.AreEqual(1, GameProgress.GetInstance().GetInventory().GetItemCount(key));
            CollectionAssert.IsEmpty(thief.GetCarriedItems());
            Assert.IsNull(steal.GetStolenItem());
            steal.Finish();
        }

        [Test]
        public void TestStolenItemsFlyOutAlternatelyWhenTheThiefIsRemoved()
        {
            PooledPrefab<BattleDrop>(DamageCalculator.kPickupPrefab, 3);
            var carried = new[] {Held("A", true), Held("B", true), Held("C", true)};
            foreach (ItemDescriptor item in carried)
                thief.AddCarriedItem(item);
            float startY = thief.transform.position.y;
            int flungByRemoval = -1;
            thief.Removed += removed => flungByRemoval = ActiveDrops().Count;
            thief.Remove();
            Step(30);
            Assert.AreEqual(3, flungByRemoval, "all flung before the removal is raised");
            CollectionAssert.IsEmpty(thief.GetCarriedItems());
            var landed = new Dictionary<Item, Vector3>();
            foreach (BattleDrop drop in ActiveDrops())
                landed[drop.GetItem()] = drop.transform.position;
            Assert.AreEqual(3, landed.Count);
            // Side +1 throws upward on screen (angles 0.4 pi to pi), side -1 downward.
            Assert.That(landed[carried[0]].y, Is.LessThan(startY), "the first to side +1");
            Assert.That(landed[carried[1]].y, Is.GreaterThan(startY), "the second to the other side");
            Assert.That(landed[carried[2]].y, Is.LessThan(startY));
        }

        static List<BattleDrop> ActiveDrops()
        {
            var drops = new List<BattleDrop>();
            foreach (BattleDrop drop in Object.FindObjectsOfType<BattleDrop>())
                if (drop.gameObject.activeInHierarchy && drop.GetItem())
                    drops.Add(drop);
            return drops;
        }

        [Test]
        public void TestHurtDuringAFadeOutShowsTheThiefAtOnceAndForGood()
        {
            thief.StartFadeOut();
            Step(2);
            thief.PlayHurtReaction();
            Assert.IsFalse(thief.IsGuarded());
            Assert.IsNull(thief.fadeTween, "the fade was completed");
            Step(10);
            Assert.AreEqual(1f, thief.animation.GetTintColor().a, 1e-4f, "no fade goes on underneath");
        }

        [Test]
        public void TestFadeInRestoresFullAlphaOverTheFadeClip()
        {
            thief.StartFadeOut();
            Step(kFadeFrames + 2);
            Assert.AreEqual(thief.fadedAlpha, thief.animation.GetTintColor().a, 1e-4f);
            thief.StartFadeIn();
            Assert.IsFalse(thief.IsGuarded());
            Step(kFadeFrames / 2);
            float midway = thief.animation.GetTintColor().a;
            Assert.That(midway, Is.InRange(thief.fadedAlpha + 0.1f, 0.9f));
            Step(kFadeFrames);
            Assert.AreEqual(1f, thief.animation.GetTintColor().a, 1e-4f);
        }

        [Test]
        public void TestGrabFadesInFirstAndItsBlowLandsAsTheReachCompletes()
        {
            thief.stats.values.attack = 10;
            thief.StartFadeOut();
            Step(kFadeFrames + 2);
            var grab = BeginAction<ShedThrowAction>(thief, hero);
            Play(grab);
            float reach = PlanarReach();
            bool windowSeen = false;
            int hpAtBlow = -1;
            for (int i = 0; i < 120 && hpAtBlow < 0; ++i)
            {
                Step(1);
                windowSeen |= grab.IsWindowOpen();
                if (hero.stats.values.currentHP < 100)
                {
                    hpAtBlow = hero.stats.values.currentHP;
                    Assert.AreEqual(reach, grab.GetGrabber().length, 1e-3f, "the blow lands at full reach");
                    Assert.IsFalse(grab.IsWindowOpen(), "the window closes with the blow");
                }
            }
            Assert.IsFalse(thief.IsGuarded(), "faded in before the grab");
            Assert.IsTrue(windowSeen, "a defence window before the blow");
            Assert.That(hpAtBlow, Is.InRange(0, 99));
            Step(60);
            Assert.IsFalse(grab.GetGrabber().gameObject.activeSelf, "the grabber is put away");
            grab.Finish();
        }

        [Test]
        public void TestMovesOnAUserOfAnotherKindLogOnceAndEnd()
        {
            foreach (System.Type move in new[] {typeof(ShedStealAction), typeof(ShedThrowAction)})
            {
                var action = (BattleAction)Make(move.Name).AddComponent(move);
                action.Begin(hero, new List<BattleCharacter> {hero}, controller, null);
                LogCapture.Start();
                Play(action);
                Step(5);
                string log = LogCapture.Stop();
                Assert.AreEqual(1, ErrorLines(log), move.Name + ": " + log);
                action.Finish();
                Assert.IsFalse(BattleAction.running.Contains(action));
            }
        }
    }
}
