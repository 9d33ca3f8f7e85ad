using System.Collections.Generic;
using System.Linq;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class RoundTests : PhaseFixture
    {
        List<PlayerCharacter> party;
        BattleCharacter enemy;

        [SetUp]
        public void MakeSides()
        {
            party = MakeParty(2);
            enemy = MakeCharacter("Enemy", true);
            foreach (string banner in new[] {BattleController.kEnemyBanner, BattleController.kEnemyBannerEnglish,
                                             BattleController.kPartyBanner, BattleController.kPartyBannerEnglish})
            {
                GameObject prefab = Make(banner);
                prefab.SetActive(false);
                prefab.AddComponent<CompositeAnimation>().playOnStart = false;
                prefab.AddComponent<TurnBanner>().showSeconds = 100f; // every banner stays up
                pool.Preload(prefab, 4);
            }
        }

        // Spawned banners leave the pool's object, so they outlive the scene's own objects.
        [TearDown]
        public void DropBanners()
        {
            foreach (TurnBanner banner in Object.FindObjectsOfType<TurnBanner>())
                Object.DestroyImmediate(banner.gameObject);
        }

        // The party's turn hands over at once; the enemy side keeps its default phase.
        void StartAndRun(BattleSetup setup, bool enemyFirst)
        {
            var overrides = new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand,
                 new StubPhase(BattleState.PlayerCommand, (c, a) => c.SetState(BattleState.TurnSwitch, null))},
            };
            controller.StartBattle(party, setup, null, overrides, enemyFirst);
            Run(controller.RunBattle());
            Step(kIntroFrames);
        }

        [Test]
        public void TestPointsStartAtZeroAndEachRoundAddsFiveUpToNine()
        {
            var totals = new List<int>();
            controller.PartyPointsChanged += totals.Add;
            controller.StartBattle(party, SetupOf(enemy), null, null, false);
            Assert.AreEqual(0, controller.PartyPoints);
            StartAndRun(SetupOf(enemy), false);
            Step(2);
            Assert.AreEqual(5, controller.PartyPoints, "the first round start");
            Step(FramesFor(controller.TurnStartDelay) + 4);
            Assert.AreEqual(9, controller.PartyPoints, "10 clamped at the second");
            CollectionAssert.AreEqual(new[] {5, 9}, totals);
        }

        static TurnBanner[] ShownBanners()
        {
            return Object.FindObjectsOfType<TurnBanner>().Where(banner => banner.gameObject.activeInHierarchy).ToArray();
        }

        [TestCase(4, true, 0.9f)] // encounter kind 4: its banners wait 0.9 s
        [TestCase(BattleSetup.kLayoutLeft, false, 0f)]
        [TestCase(0, false, 0f)]
        public void TestTurnBannersPlayBackwardsFromTheirEndOnlyInTheMirroredLayout(int layout, bool backwards,
                                                                                   float startTime)
        {
            BattleSetup setup = SetupOf(enemy);
            setup.layout = layout;
            StartAndRun(setup, false);
            Step(FramesFor(controller.TurnStartDelay) + 4);
            TurnBanner[] banners = ShownBanners();
            Assert.GreaterOrEqual(banners.Length, 3, "round start, turn switch, next round start");
            foreach (TurnBanner banner in banners)
            {
                Assert.AreEqual(backwards, banner.IsBackwards(), banner.name);
                Assert.AreEqual(startTime, banner.GetStartTime(), 1e-6f, banner.name);
                Assert.AreEqual(backwards, banner.timeline.reverse, "the banner's timeline plays backwards");
            }
        }
    }
}
