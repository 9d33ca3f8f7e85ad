using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // The tutorial moves stop game time at the wanted tap and let it run on at the player's tap.
    [TestFixture]
    public class TutorialFreezeTests : ActionFixture
    {
        BattleCharacter member, enemy;
        readonly List<string> played = new List<string>();

        [SetUp]
        public void MakeFighters()
        {
            member = MakeFighter("Member", false);
            AddClip(member.animation, "Idle", 10);
            foreach (string clip in new[] {"Hit0", "Hit1", "Finish"})
                AddClip(member.animation, clip, 20);
            enemy = MakeFighter("Enemy", true, 1000);
            played.Clear();
            member.animation.ClipStarted += c => played.Add(c.CurrentClip.name);
            PooledPrefab<OverlayEffect>(EffectsPresenter.kEffectAPrefab, 1);
            PooledPrefab<SpriteToolkit.sp2dTextMesh>(EffectsPresenter.kTextPrefab, 1);
        }

        static ComboHit Hit(string clip) { return new ComboHit {clipName = clip, hitFrame = 10, windowLength = 0.35f}; }

        T MakeTutorial<T>(int maxChain) where T : ComboStrikeAbility
        {
            var combo = BeginAction<T>(member, enemy);
            combo.hits = new List<ComboHit> {Hit("Hit0"), Hit("Hit1")};
            combo.finisher = Hit("Finish");
            combo.maxChain = maxChain;
            Step(10);
            return combo;
        }

        static bool PromptShown() { return EffectsPresenter.GetInstance().GetEffectA(); }

        // Steps until the move freezes; false when it never does within the frames.
        static bool StepUntilFrozen(System.Func<bool> frozen, int frames)
        {
            for (int i = 0; i < frames && !frozen(); ++i)
                Step(1);
            return frozen();
        }

        [Test]
        public void TestTapInTheFreezeResumesHidesThePromptAndCountsAsAHit()
        {
            var tutorial = MakeTutorial<SweepComboTutorial>(3);
            Play(tutorial);
            Assert.IsTrue(StepUntilFrozen(tutorial.IsFrozen, 40));
            Assert.AreEqual(0f, Time.timeScale);
            Assert.IsTrue(PromptShown(), "the tap prompt shows");
            Assert.IsNotNull(EffectsPresenter.GetInstance().GetShownText(TutorialFreeze.kPresenterKey), "with its text");
            Step(30);
            Assert.IsTrue(tutorial.IsFrozen(), "nothing but a tap ends the freeze");
            Assert.IsTrue(tutorial.IsWindowOpen(), "the window waits with the game");
            Tap();
            Assert.IsFalse(tutorial.IsFrozen());
            Assert.AreEqual(1f, Time.timeScale);
            Assert.IsFalse(PromptShown(), "the prompt is hidden");
            Assert.IsNull(EffectsPresenter.GetInstance().GetShownText(TutorialFreeze.kPresenterKey), "the text too");
            Assert.IsTrue(tutorial.WasTapHit(), "the resuming tap answered the window");
            Step(60);
            CollectionAssert.Contains(played, "Hit1", "the chain went on");
        }

        // maxChain 2: one chained hit, then the finisher, whose blow does not freeze.
        [TestCase(typeof(SweepComboTutorial))]
        [TestCase(typeof(VoiceComboTutorial))]
        public void TestNoFreezeAtTheFinisher(System.Type kind)
        {
            var tutorial = (ComboStrikeAbility)Make(kind.Name).AddComponent(kind);
            tutorial.Begin(member, new List<BattleCharacter> {enemy}, controller, null);
            tutorial.hits = new List<ComboHit> {Hit("Hit0")};
            tutorial.finisher = Hit("Finish");
            tutorial.maxChain = 2;
            Step(10);
            Play(tutorial);
            int freezes = 0;
            for (int frame = 0; frame < 200; ++frame)
            {
                if (Time.timeScale == 0f)
                {
                    ++freezes;
                    Tap();
                    continue;
                }
                Step(1);
            }
            Assert.AreEqual(1, freezes, "frozen at the chained blow only");
            CollectionAssert.AreEqual(new[] {"Hit0", "Finish"}, played.FindAll(n => n != "Idle"));
        }

        [Test]
        public void TestFreezeAtADefeatingVoiceBlowOnlyResumes()
        {
            enemy.stats.values.currentHP = 1;
            var tutorial = MakeTutorial<VoiceComboTutorial>(3);
            Play(tutorial);
            Assert.IsTrue(StepUntilFrozen(tutorial.IsFrozen, 40));
            Assert.IsFalse(tutorial.IsWindowOpen(), "no window at a defeating blow");
            Tap();
            Assert.AreEqual(1f, Time.timeScale);
            Step(100);
            CollectionAssert.AreEqual(new[] {"Hit0"}, played.FindAll(n => n != "Idle"));
        }

        [Test]
        public void TestEarlyTapDoesNotFailATutorialWindow()
        {
            var tutorial = MakeTutorial<VoiceComboTutorial>(3);
            Play(tutorial);
            Step(7); // the blow lands at frame 10 of the clip, 0.5 s in
            Tap();   // 0.1 s before it
            Assert.IsTrue(StepUntilFrozen(tutorial.IsFrozen, 10));
            Assert.IsTrue(tutorial.IsWindowOpen());
            Assert.IsFalse(tutorial.WasTappedTooSoon());
        }

        [Test]
        public void TestMoveCutShortRestoresTime()
        {
            var tutorial = MakeTutorial<SweepComboTutorial>(3);
            Play(tutorial);
            Assert.IsTrue(StepUntilFrozen(tutorial.IsFrozen, 40));
            controller.StopAllCoroutines(); // the battle ended meanwhile
            tutorial.Finish();
            Assert.AreEqual(1f, Time.timeScale, "finished while frozen");
            var another = MakeTutorial<VoiceComboTutorial>(3);
            Play(another);
            Assert.IsTrue(StepUntilFrozen(another.IsFrozen, 40));
            another.gameObject.SetActive(false);
            Assert.AreEqual(1f, Time.timeScale, "switched off while frozen");
            Assert.IsFalse(PromptShown());
        }
    }

    [TestFixture]
    public class StrikeTutorialTests : ActionFixture
    {
        BattleCharacter enemy, hero;

        [SetUp]
        public void MakeFighters()
        {
            enemy = MakeFighter("Enemy", true);
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 30);
            hero = MakeFighter("Hero", false);
            PooledPrefab<OverlayEffect>(EffectsPresenter.kEffectAPrefab, 1);
        }

        // The star's inner sprite, white until the star's own shrink lowers its blue.
        StrikeTutorial Begin()
        {
            var strike = BeginAction<StrikeTutorial>(enemy, hero);
            strike.hitFrame = 20;
            var inner = Make("Inner", strike.GetTapStar().transform).AddComponent<sp2dSprite>();
            strike.GetTapStar().starSprite = inner;
            Step(10);
            return strike;
        }

        // A room far from the world's origin: the prompt stands over the HUD's message layer, on the view.
        [Test]
        public void TestThePromptStandsOverTheHudsMessageLayer()
        {
            var hud = Make("Hud").AddComponent<HudRoot>();
            hud.messageLayer = Make("Messages", hud.transform).transform;
            hud.messageLayer.position = new Vector3(4800f, 300f, -2f);
            hero.combatFlags.canBlock = true;
            var strike = Begin();
            Play(strike);
            Assert.IsTrue(StepUntil(strike.IsFrozen, 120));
            Vector3 at = EffectsPresenter.GetInstance().GetEffectA().transform.position;
            Assert.AreEqual(4800f, at.x, 0.01f);
            Assert.AreEqual(360f, at.y, 0.01f);
            Tap();
        }

        // The pause menu opened and closed over the lesson gives back a stopped clock, not a running one
        // that would let the window run out under the instruction.
        [Test]
        public void TestAPauseAndResumeDuringTheFreezeKeepTimeStopped()
        {
            hero.combatFlags.canBlock = true;
            var strike = Begin();
            Play(strike);
            Assert.IsTrue(StepUntil(strike.IsFrozen, 120));
            PauseState.GetInstance().Pause();
            Step(3);
            PauseState.GetInstance().Resume();
            Assert.AreEqual(0f, Time.timeScale);
            Step(20);
            Assert.IsTrue(strike.IsFrozen());
            Assert.IsTrue(strike.IsWindowOpen(), "the window waits with the lesson");
            Tap();
            Assert.AreEqual(1f, Time.timeScale);
            Step(40);
            Assert.IsTrue(strike.WasHitBlocked(), "the resuming tap blocks");
        }

        static bool StepUntil(System.Func<bool> done, int frames)
        {
            for (int i = 0; i < frames && !done(); ++i)
                Step(1);
            return done();
        }

        [TestCase(true, 1)]
        [TestCase(false, 0)]
        public void TestFreezesOnceWhileTheBlockStarShows(bool canBlock, int expected)
        {
            hero.combatFlags.canBlock = canBlock;
            var strike = Begin();
            Play(strike);
            int freezes = 0;
            for (int frame = 0; frame < 120; ++frame)
            {
                if (strike.IsFrozen())
                {
                    ++freezes;
                    Step(5);
                    Assert.IsTrue(strike.IsFrozen());
                    Tap();
                    Assert.IsTrue(strike.IsDone());
                    continue;
                }
                Step(1);
            }
            Assert.AreEqual(expected, freezes);
            Assert.AreEqual(canBlock, strike.WasHitBlocked(), "the resuming tap blocks");
            Assert.AreEqual(1f, Time.timeScale);
        }
    }
}
