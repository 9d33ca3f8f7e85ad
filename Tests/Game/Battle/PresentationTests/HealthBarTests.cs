using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class HealthBarTests : PresentationFixture
    {
        const float kTolerance = 1e-3f;
        BattleCharacter hero;

        [SetUp]
        public void MakeBarPrefabAndHero()
        {
            DamageCalculator.showDamageNumbers = DamageCalculator.showHealNumbers = false;
            sp2dSpriteCollectionData collection = MakeCollection("Bars", "health_bar_fill", "health_bar_fill_alt", "Frame");
            GameObject prefab = Make(HealthBarHost.kBarPrefab);
            prefab.SetActive(false);
            var bar = prefab.AddComponent<HealthBar>();
            bar.frameA = MakeSprite<sp2dNineSliceSprite>("FrameA", collection, prefab.transform);
            bar.trailA = MakeSprite<sp2dSprite>("TrailA", collection, prefab.transform);
            bar.fillA = MakeSprite<sp2dSprite>("FillA", collection, prefab.transform);
            bar.frameB = MakeSprite<sp2dNineSliceSprite>("FrameB", collection, prefab.transform);
            bar.trailB = MakeSprite<sp2dSprite>("TrailB", collection, prefab.transform);
            bar.fillB = MakeSprite<sp2dSprite>("FillB", collection, prefab.transform);
            // The spawned copies hand their meshes to these filters, so a test can read what is drawn.
            bar.fillA.gameObject.AddComponent<MeshFilter>();
            bar.trailA.gameObject.AddComponent<MeshFilter>();
            bar.fillB.gameObject.AddComponent<MeshFilter>();
            bar.trailB.gameObject.AddComponent<MeshFilter>();
            pool.Preload(prefab, 1);
            hero = MakeHero("Hero", 100);
        }

        [TearDown]
        public void ShowNumbersAgain() { DamageCalculator.showDamageNumbers = DamageCalculator.showHealNumbers = true; }

        HealthBarHost MakeHost(BattleCharacter character, float width = 40f)
        {
            character.gameObject.SetActive(false);
            var host = character.gameObject.AddComponent<HealthBarHost>();
            host.width = width;
            character.gameObject.SetActive(true);
            Step(1);
            return host;
        }

        void Hit(BattleCharacter character, int amount) { character.TakeDamage(new DamageResult(amount, false), false); }

        static float FillX(HealthBar bar) { return bar.fillA.GetScale().x; }
        // The alpha of the first vertex the sprite's mesh draws.
        static int DrawnAlpha(sp2dBaseSprite sprite) { return sprite.GetComponent<MeshFilter>().sharedMesh.colors32[0].a; }
        static float TrailX(HealthBar bar) { return bar.trailA.GetScale().x; }

        [Test]
        public void ACharacterWithoutTheFlagGetsNoBarAndIgnoresTaps()
        {
            hero.showsHealthBar = false;
            HealthBarHost host = MakeHost(hero);
            Assert.IsNull(host.GetBar());
            host.OnCharacterTapped();
            host.ShowBar();
            Assert.IsTrue(pool.HasPrefab(HealthBarHost.kBarPrefab));
            Assert.IsNotNull(pool.SpawnAs<HealthBar>(HealthBarHost.kBarPrefab, false), "the bar stayed in the pool");
        }

        [Test]
        public void TheHostRaisesItsWidthToTheMinimumButTheBarDoesNot()
        {
            HealthBarHost host = MakeHost(hero, 30f);
            Assert.AreEqual(40f, host.width);
            HealthBar bar = host.GetBar();
            Assert.AreEqual(40f, bar.GetWidth());
            bar.SetWidth(30f);
            Assert.AreEqual(30f, bar.GetWidth());
            Assert.AreEqual(30f / 4f, FillX(bar), kTolerance);
            Assert.AreEqual(new Vector2(36f, 12f), bar.frameA.Dimensions, "width and the host's height 7, plus margins");
        }

        [Test]
        public void AfterDamageTheTrailHoldsThenShrinksAndTheBarFadesASecondLater()
        {
            HealthBar bar = MakeHost(hero).GetBar();
            Assert.IsFalse(bar.gameObject.activeSelf, "hidden until something happens");
            Hit(hero, 50);
            Assert.IsTrue(bar.gameObject.activeSelf);
            Assert.AreEqual(5f, FillX(bar), kTolerance, "the fill drops at once");
            Assert.AreEqual(10f, TrailX(bar), kTolerance);

            Wait(0.3f);
            Assert.AreEqual(10f, TrailX(bar), kTolerance, "held for 0.3 s");
            Step(2);
            float moving = TrailX(bar);
            Assert.Less(moving, 10f, "moving within a frame or two after the hold");
            Step(1);
            Assert.AreEqual(moving - 10f * kFrame, TrailX(bar), kTolerance, "10 units a second");
            Wait(0.45f);
            Assert.AreEqual(5f, TrailX(bar), kTolerance, "stops at the fill");

            Wait(0.9f);
            Assert.AreEqual(1f, bar.fillA.GetColor().a, kTolerance, "still opaque within the second");
            Wait(0.2f + 0.3f);
            Assert.IsTrue(bar.gameObject.activeSelf, "a faded bar stays active");
            Assert.AreEqual(0f, bar.fillA.GetColor().a, kTolerance);
            Assert.AreEqual(0f, bar.trailA.GetColor().a, kTolerance);
            Assert.AreEqual(1f, bar.trailA.GetColor().r, kTolerance, "the trail keeps its red");
            Assert.AreEqual(0, DrawnAlpha(bar.fillA), "the faded fill is drawn faded, not only its field");
            Assert.AreEqual(0, DrawnAlpha(bar.trailA), "and the trail");
        }

        [Test]
        public void DamageDuringAFadeRestoresFullColours()
        {
            HealthBar bar = MakeHost(hero).GetBar();
            bar.ShowOpaque();
            bar.FadeOut(0.3f);
            Step(3);
            Assert.Less(bar.frameA.GetColor().a, 1f);
            Hit(hero, 10);
            Step(2);
            Assert.AreEqual(Color.white, bar.frameA.GetColor());
            Assert.AreEqual(Color.white, bar.fillA.GetColor());
            Assert.AreEqual(new Color(1, 0, 0, 1), bar.trailA.GetColor());
        }

        [Test]
        public void BindingTheSameCharacterTwiceSubscribesOnce()
        {
            HealthBar bar = MakeHost(hero).GetBar();
            bar.SetCharacter(hero);
            bar.Unbind();
            Hit(hero, 50);
            Assert.IsFalse(bar.gameObject.activeSelf, "no handler left after one unbind");
            Assert.AreEqual(10f, FillX(bar), kTolerance, "and no character: a full fill");
        }

        [Test]
        public void HealingMovesBothBarsAndATapShowsTheBar()
        {
            HealthBarHost host = MakeHost(hero);
            HealthBar bar = host.GetBar();
            hero.stats.SetHP(20);
            hero.Heal(30);
            Assert.AreEqual(5f, FillX(bar), kTolerance);
            Assert.AreEqual(5f, TrailX(bar), kTolerance);
            bar.Hide();
            host.OnCharacterTapped();
            Assert.IsTrue(bar.gameObject.activeSelf);
            bar.SetEnabledForDisplay(false);
            bar.Hide();
            host.OnCharacterTapped();
            Assert.IsFalse(bar.gameObject.activeSelf, "a bar switched off for display never shows");
        }

        // A bar shown after its character moved (a boss that rose into its place) stands under it, and a
        // character that leaves the field (its group switched off) takes its shown bar with it.
        [Test]
        public void AShownBarStandsUnderItsCharacterAndGoesWithIt()
        {
            GameObject group = Make("Group");
            hero.transform.parent = group.transform;
            HealthBarHost host = MakeHost(hero);
            HealthBar bar = host.GetBar();
            float startX = bar.transform.position.x;
            group.transform.position = new Vector3(-300f, 0f, 0f);
            host.ShowBarFor(2f);
            Assert.AreEqual(startX - 300f, bar.transform.position.x, 1e-3f, "shown under the character where it stands");
            Assert.IsTrue(bar.gameObject.activeSelf);
            group.SetActive(false);
            Assert.IsFalse(bar.gameObject.activeSelf, "gone with its character");
        }

        // The game's content draws the first style's fill with its health bar's fill sprite.
        [TestCase(1, 0, "health_bar_fill")]
        [TestCase(0, 1, "health_bar_fill_alt")]
        public void StylesZeroAndOneDrawTheFillWithTheirOwnSprite(int before, int style, string fillSprite)
        {
            HealthBarHost host = MakeHost(hero);
            host.SetStyle(before);
            host.SetStyle(style);
            HealthBar bar = host.GetBar();
            Assert.AreEqual(fillSprite, bar.fillA.GetCurrentSpriteDef().name);
            Assert.AreEqual(new Vector2(46f, 12f), bar.frameA.Dimensions, "margins 6 and 5 around 40 x 7");
        }

        [Test]
        public void StyleTwoSwitchesToTheSecondSpriteSet()
        {
            HealthBarHost host = MakeHost(hero);
            host.SetStyle(2);
            HealthBar bar = host.GetBar();
            Assert.IsFalse(bar.fillA.gameObject.activeSelf);
            Assert.IsTrue(bar.fillB.gameObject.activeSelf);
            Assert.AreEqual(new Vector2(50f, 17f), bar.frameB.Dimensions);
            Assert.AreEqual(new Color(1, 0.921568632f, 0.0156862754f, 1), bar.trailB.GetColor());
        }

        // The fades made ready for one sprite set must not follow the bar to the other: after a change of
        // style the fade clears and repaints the second set, the trail towards its own colour, and leaves
        // the first set as it stood.
        [Test]
        public void AFadeAfterAStyleChangeClearsAndRepaintsTheNewSprites()
        {
            HealthBarHost host = MakeHost(hero);
            HealthBar bar = host.GetBar();
            bar.ShowOpaque();
            bar.FadeOut(0.3f);
            Wait(0.5f);
            Assert.AreEqual(0f, bar.fillA.GetColor().a, kTolerance, "the first set faded");
            host.SetStyle(2);
            bar.ShowOpaque();
            Color fillA = bar.fillA.GetColor(), trailA = bar.trailA.GetColor();
            bar.FadeOut(0.3f);
            Step(3);
            Assert.Greater(DrawnAlpha(bar.fillB), 0, "under way");
            Assert.Less(DrawnAlpha(bar.fillB), 255, "and drawn as it goes");
            Wait(0.5f);
            Assert.AreEqual(0f, bar.fillB.GetColor().a, kTolerance);
            Assert.AreEqual(0, DrawnAlpha(bar.fillB), "the second set's fill is drawn faded");
            Assert.AreEqual(0, DrawnAlpha(bar.trailB), "and its trail");
            Assert.AreEqual(new Color(1, 0.921568632f, 0.0156862754f, 0), bar.trailB.GetColor(),
                            "the trail clears from the second style's yellow, not the first's red");
            Assert.AreEqual(fillA, bar.fillA.GetColor(), "the first set is left alone");
            Assert.AreEqual(trailA, bar.trailA.GetColor());
        }

        // The body's 40 x 60 box gives the centre and the lower edge; the bar sits 10 units under the higher
        // of the character's origin and that edge, x and y rounded half to even.
        [TestCase(100f, 50f, 0f, 0f, 1f, 10f, 4f, 110f, 14f)]     // under the box's lower edge
        [TestCase(100f, 50f, 0f, 80f, 1f, 10f, 4f, 110f, 44f)]    // a raised body: under the origin
        [TestCase(100f, 50f, 0f, 0f, -1f, 10f, 4f, 90f, 14f)]     // a mirrored figure mirrors the offset
        [TestCase(100f, 50f, 30f, 0f, 2f, 10f, 4f, 150f, -16f)]   // the body's centre and scale, not the origin's
        [TestCase(1.5f, 0.5f, 0f, 0f, 1f, 1f, 1f, 2f, -38f)]      // 2.5 and -38.5 go to the even neighbour
        public void WithoutAnAnchorTheBarSitsUnderTheCharacter(float x, float y, float bodyX, float bodyY, float scale,
                                                              float offsetX, float offsetY, float barX, float barY)
        {
            hero.transform.position = new Vector3(x, y, 5f);
            Transform body = hero.animation.transform;
            body.localPosition = new Vector3(bodyX, bodyY, 0f);
            body.localScale = new Vector3(scale, Mathf.Abs(scale), 1f);
            hero.gameObject.SetActive(false);
            var host = hero.gameObject.AddComponent<HealthBarHost>();
            host.offset = new Vector3(offsetX, offsetY, 0f);
            hero.gameObject.SetActive(true);
            Step(1);
            HealthBar bar = host.GetBar();
            bar.Follow();
            Assert.AreEqual(new Vector3(barX, barY, 5f), bar.transform.position);

            hero.healthBarAnchor = Make("Anchor", hero.transform).transform;
            hero.healthBarAnchor.position = new Vector3(7.25f, -3.5f, 2f);
            host.UpdatePosition();
            Assert.AreEqual(new Vector3(7.25f, -3.5f, 2f), bar.transform.position, "an anchor places it as it is");
        }

        [Test]
        public void ADestroyedHostGivesItsBarBack()
        {
            HealthBarHost host = MakeHost(hero);
            HealthBar bar = host.GetBar();
            Object.DestroyImmediate(host);
            Step(1);
            Assert.IsNull(bar.GetCharacter());
            Assert.AreSame(bar, pool.SpawnAs<HealthBar>(HealthBarHost.kBarPrefab, false));
        }
    }
}
