using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace NorvoTests
{
    // The charged blast, whose window the HUD's gauge opens and closes with the blast, and the boss
    // part's stretch, which no tap blocks.
    [TestFixture]
    public class ChargedAndStretchTests : ActionFixture
    {
        BattleCharacter hero;

        [SetUp]
        public void MakeHero() { hero = MakeFighter("Hero", false); }

        [TestCase(false)]
        [TestCase(true)]
        public void TestBlastGaugeOpensTheWindowAndTheBlastLowersDefenseUnlessBlocked(bool tapping)
        {
            bool tapped = tapping;
            var enemy = MakeFighter("Blaster", true);
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, ChargedBlastAction.kChargeClip, 10);
            AddClip(enemy.animation, ChargedBlastAction.kBlastClip, 20);
            GameObject gauge = Make(ChargedBlastAction.kGaugePrefab);
            gauge.SetActive(false);
            gauge.AddComponent<BlastWindow>().chargeSeconds = 1f;
            pool.Preload(gauge, 1);
            var blast = BeginAction<ChargedBlastAction>(enemy, hero);
            Step(10);
            float start = Time.time, opened = -1f, blow = -1f;
            Play(blast);
            for (int i = 0; i < 80; ++i)
            {
                if (tapped && blast.IsWindowOpen())
                {
                    Tap();
                    tapped = false;
                }
                else
                    Step(1);
                if (opened < 0f && blast.IsWindowOpen())
                    opened = Time.time - start;
                if (blow < 0f && blast.HasBlasted())
                    blow = Time.time - start;
            }
            Assert.AreEqual(1f - 0.449f, blast.GetCueTime(), 1e-4f);
            Assert.AreEqual(1f - 0.35f, opened, kFrame + 1e-4f);
            Assert.AreEqual(1f, blow, kFrame + 1e-4f);
            Assert.Less(hero.stats.values.currentHP, 100);
            Assert.AreEqual(tapping, blast.WasHitBlocked());
            Assert.AreEqual(!tapping, hero.HasStatusEffect(typeof(DefenseDownEffect)));
            Assert.AreEqual("Idle", enemy.animation.CurrentClip.name, "the blast clip played out");
            blast.Finish();
        }

        [Test]
        public void TestStretchReachesTheTargetAndNoTapBlocksIt()
        {
            LayeredBC part = BuildCharacter<LayeredBC>("Arm", true, 30);
            part.stats.values.attack = 10;
            part.transform.position = new Vector3(200f, 0f, 0f);
            var limb = Make("Limb", part.animation.transform).AddComponent<sp2dNineSliceSprite>();
            part.flickerSprite = limb;
            part.spinObject = Make("Spin", limb.transform).transform;
            part.chargeAnchor = part.transform;
            AddClip(part.animation, "Idle", 10);
            AddClip(part.animation, KindClips.kPartRelease, 40);
            var stretch = BeginAction<StretchStrikeAction>(part, hero);
            stretch.hitFrame = 20;
            Step(10);
            Play(stretch);
            bool windowSeen = false;
            for (int i = 0; i < 19; ++i)
            {
                Step(1);
                windowSeen |= stretch.IsWindowOpen();
            }
            Assert.IsFalse(stretch.HasLanded());
            stretch.OpenTapWindow(1f, true); // a window the move never opens, tapped perfectly
            Tap();
            Assert.IsTrue(stretch.WasTapHit());
            for (int i = 0; i < 60; ++i)
            {
                Step(1);
                windowSeen |= stretch.IsWindowOpen();
            }
            Assert.IsTrue(stretch.HasLanded());
            Assert.IsFalse(stretch.WasHitBlocked(), "undefended: blockAllowed false");
            Assert.Less(hero.stats.values.currentHP, 100);
            Vector3 d = hero.GetCenter() - limb.transform.position;
            float reach = Mathf.Sqrt(d.x * d.x + d.y * d.y);
            Assert.AreEqual(reach, limb.dimensions.x, 1e-3f, "the limb as long as the distance");
            Assert.AreEqual(reach, part.spinObject.transform.localPosition.x, 1e-3f, "its end at the far end");
            Assert.AreEqual(0f, Mathf.DeltaAngle(0f, part.animation.transform.eulerAngles.z), 1e-3f, "turned back");
        }

        [Test]
        public void TestStretchByAnotherKindLogsOneError()
        {
            var plain = MakeFighter("Plain", true);
            var stretch = BeginAction<StretchStrikeAction>(plain, hero);
            LogCapture.Start();
            Play(stretch);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            Assert.AreEqual(100, hero.stats.values.currentHP);
        }
    }
}
