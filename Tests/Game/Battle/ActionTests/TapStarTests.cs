using Battle;
using NUnit.Framework;
using NorvoEngine;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class TapStarTests : ActionFixture
    {
        BattleCharacter enemy, hero;
        BattleAction action;
        TapStar star;
        BattleSettings settings;

        [SetUp]
        public void MakeStar()
        {
            enemy = MakeFighter("Enemy", true);
            hero = MakeFighter("Hero", false);
            action = BeginAction<BattleAction>(enemy, hero);
            GameObject starObject = Make("Star");
            starObject.SetActive(false);
            Animator animator = starObject.AddComponent<Animator>();
            star = starObject.AddComponent<TapStar>();
            star.animator = animator;
            settings = ScriptableObject.CreateInstance<BattleSettings>();
            GameObject text = Make(EffectsPresenter.kTextPrefab);
            text.SetActive(false);
            text.AddComponent<SpriteToolkit.sp2dTextMesh>();
            pool.Preload(text, 1);
            Step(10);
        }

        [TearDown]
        public void DropSettings()
        {
            Object.DestroyImmediate(settings);
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                Object.DestroyImmediate(presenter.gameObject);
        }

        void OpenAndShow(TapStarType type)
        {
            action.OpenTapWindow(BattleAction.TapWindowLength, type == TapStarType.Block);
            star.Show(type == TapStarType.Block ? hero : enemy, BattleAction.TapWindowLength, action, type);
        }

        [Test]
        public void TestBlockStarOnATargetThatCannotBlockNeverShowsOrSubscribes()
        {
            hero.combatFlags.canBlock = false;
            OpenAndShow(TapStarType.Block);
            Assert.IsFalse(star.gameObject.activeSelf);
            Assert.IsNull(star.GetAction());
            Tap(); // resolves the window
            Assert.IsFalse(star.gameObject.activeSelf, "no resolve routine either");
        }

        [TestCase(TapStarType.Attack, 0.208f / 0.35f)]
        [TestCase(TapStarType.Block, 0.18333f / 0.35f)]
        public void TestShrinkLastsExactlyTheWindow(TapStarType type, float speed)
        {
            OpenAndShow(type);
            Assert.IsTrue(star.gameObject.activeSelf);
            Assert.IsTrue(star.animator.enabled);
            Assert.AreEqual(speed, star.animator.speed, 1e-4f);
        }

        // The lesson strike watches the sprite's blue: it must fall below 0.75 while the star shrinks, and
        // not before the window has begun; a clock held still holds it, and the next star starts white.
        [Test]
        public void TestTheStarsBlueFallsAsItShrinksAndOnlyWhileTimeRuns()
        {
            BattleAction.missedDefensiveWindowsInRow = 0; // no hint stopping the clock
            star.starSprite = Make("Inner", star.transform).AddComponent<SpriteToolkit.sp2dSprite>();
            OpenAndShow(TapStarType.Block);
            Assert.AreEqual(1f, star.starSprite.GetColor().b, 1e-4f);
            Step(3);
            float early = star.starSprite.GetColor().b;
            Assert.Greater(early, 0.75f, "a window just opened still shows a white star");
            Step(2);
            Assert.IsTrue(action.IsWindowOpen());
            float late = star.starSprite.GetColor().b;
            Assert.Less(late, 0.75f, "past the middle of the window");
            Time.timeScale = 0f;
            Step(5);
            Assert.AreEqual(late, star.starSprite.GetColor().b, 1e-4f, "a stopped clock holds the colour");
            Time.timeScale = 1f;
            star.gameObject.SetActive(false);
            OpenAndShow(TapStarType.Block);
            Assert.AreEqual(1f, star.starSprite.GetColor().b, 1e-4f);
        }

        [Test]
        public void TestResolvedStarFlashesAndGoes()
        {
            OpenAndShow(TapStarType.Attack);
            Tap();
            Assert.IsFalse(star.animator.enabled, "the shrink stops where it is");
            Assert.IsTrue(star.gameObject.activeSelf, "the flash holds for 0.1 s");
            Step(3);
            Assert.IsFalse(star.gameObject.activeSelf);
        }

        // Each resolve holds its flash for its whole 0.1 s: after a resolve that ended, and after one that the
        // star's hiding cut short (as its next showing does).
        [Test]
        public void TestEveryResolveHoldsItsFlash()
        {
            for (int round = 0; round < 3; ++round)
            {
                OpenAndShow(TapStarType.Attack);
                Tap();
                Assert.IsTrue(star.gameObject.activeSelf, "round " + round + ": the flash holds");
                Assert.IsFalse(star.animator.enabled, "round " + round);
                Step(1);
                Assert.IsTrue(star.gameObject.activeSelf, "round " + round + ": a third of the hold");
                if (round == 1)
                    star.gameObject.SetActive(false);
                Step(2);
                Assert.IsFalse(star.gameObject.activeSelf, "round " + round + ": gone after the hold");
                Step(10);
            }
        }

        [Test]
        public void TestNoHintWhenTheWindowResolvesFirst()
        {
            BattleAction.missedDefensiveWindowsInRow = settings.countB;
            OpenAndShow(TapStarType.Block);
            Tap(); // before the hint's 0.15 s
            Step(6);
            Assert.AreEqual(1f, Time.timeScale);
            Assert.IsFalse(star.IsHoldingTime());
            Assert.IsNull(EffectsPresenter.GetInstance().GetShownText(TapStar.kHintKey));
        }

        [Test]
        public void TestHintHoldsTheGameUntilTheFirstTouchDown()
        {
            BattleAction.missedWindowsInRow = settings.countA;
            OpenAndShow(TapStarType.Attack);
            Step(2);
            Assert.AreEqual(0f, Time.timeScale);
            Assert.IsNotNull(EffectsPresenter.GetInstance().GetShownText(TapStar.kHintKey));
            Step(10);
            Assert.IsTrue(action.IsWindowOpen(), "the window waits with the game");
            Tap();
            Assert.AreEqual(1f, Time.timeScale);
            Assert.IsNull(EffectsPresenter.GetInstance().GetShownText(TapStar.kHintKey));
        }

        [Test]
        public void TestStarSwitchedOffDuringTheHintGivesTimeBack()
        {
            BattleAction.missedWindowsInRow = settings.countA;
            OpenAndShow(TapStarType.Attack);
            Step(2);
            Assert.IsTrue(star.IsHoldingTime());
            OpenAndShow(TapStarType.Attack); // re-shown: switched off first
            Assert.AreEqual(0, PauseState.GetInstance().GetHoldCount() - (star.IsHoldingTime() ? 1 : 0));
            star.gameObject.SetActive(false); // the battle ended
            Assert.AreEqual(0, PauseState.GetInstance().GetHoldCount());
            Assert.AreEqual(1f, Time.timeScale);
        }

        [Test]
        public void TestDismissingTheHintKeepsAPausedGamePaused()
        {
            BattleAction.missedWindowsInRow = settings.countA;
            OpenAndShow(TapStarType.Attack);
            Step(2);
            PauseState.GetInstance().Pause();
            Tap();
            Assert.AreEqual(0f, Time.timeScale, "still paused");
            PauseState.GetInstance().Resume();
            Assert.AreEqual(1f, Time.timeScale);
        }
    }
}
