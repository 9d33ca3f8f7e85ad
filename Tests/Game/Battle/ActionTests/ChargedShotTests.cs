using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    // The charging enemy's two moves: the blast, which uncharged only shows its charge, and the shot,
    // whose clip the charge chooses and whose effect may follow even a blocked blow. The camera moves in
    // over the blast and back the same way in both forms.
    [TestFixture]
    public class ChargedShotTests : ActionFixture
    {
        BattleCharacter hero;
        ChargingEnemyBC enemy;
        CameraRig rig;

        [SetUp]
        public void MakeFighters()
        {
            hero = MakeFighter("Hero", false);
            enemy = BuildCharacter<ChargingEnemyBC>("Charger", true, 100);
            enemy.stats.values.attack = 10;
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            rig = Make("Rig").AddComponent<CameraRig>();
        }

        // The camera's way back: 0.5 s, ease 2 with its parameter at 0.25, to where it stood.
        static int BackTweens(CameraRig rig)
        {
            int n = 0;
            foreach (LerpworkTweener tweener in Lerpwork.GetTweenersByTarget(rig, false))
                if (Mathf.Abs(tweener.duration - 0.5f) < 1e-4f && tweener.easeKind == EaseKind.SineOut &&
                    Mathf.Abs(tweener.easeOvershoot - 0.25f) < 1e-4f)
                    ++n;
            return n;
        }

        [TestCase(false)]
        [TestCase(true)]
        public void TestBlastMovesTheCameraInAndBackTheSameWayChargedOrNot(bool charged)
        {
            enemy.SetCharged(charged);
            AddClip(enemy.animation, ChargedBlastAction.kChargeClip, 40);
            AddClip(enemy.animation, ChargedBlastAction.kBlastClip, 20);
            GameObject gauge = Make(ChargedBlastAction.kGaugePrefab);
            gauge.SetActive(false);
            gauge.AddComponent<BlastWindow>().chargeSeconds = 1f;
            pool.Preload(gauge, 1);
            Vector3 home = rig.GetBasePosition();
            var blast = BeginAction<ChargedBlastAction>(enemy, hero);
            Step(10);
            bool windowSeen = false, zoomedIn = false;
            int backTweens = 0;
            Play(blast);
            for (int i = 0; i < 100; ++i)
            {
                Step(1);
                windowSeen |= blast.IsWindowOpen();
                zoomedIn |= rig.GetZoom() < 0.95f;
                backTweens = Mathf.Max(backTweens, BackTweens(rig));
            }
            Assert.IsTrue(zoomedIn, "the camera zooms in");
            Assert.AreEqual(2, backTweens, "position and zoom go back in 0.5 s, ease 2, parameter 0.25");
            Assert.AreEqual(1f, rig.GetZoom(), 1e-4f);
            Assert.AreEqual(home, rig.GetBasePosition());
            Assert.AreEqual(charged, windowSeen);
            Assert.AreEqual(charged, blast.HasBlasted());
            Assert.AreEqual(charged, hero.stats.values.currentHP < 100, "uncharged deals nothing");
            Assert.AreEqual(charged, blast.GetCueTime() != 0f, "uncharged plays no cue");
            blast.Finish();
        }

        GameObject ShotPrefabs(ChargedShotAction shot)
        {
            GameObject prefab = Make("ChargedShotProjectile");
            prefab.SetActive(false);
            CharacterAnimation clip = prefab.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(4, kFrame);
            clip.playOnStart = false;
            GameObject visual = Make("Visual", prefab.transform);
            visual.transform.localPosition = new Vector3(0f, 10f, 0f);
            pool.Preload(prefab, 1);
            GameObject impact = Make("ChargedShotImpact");
            impact.SetActive(false);
            pool.Preload(impact, 1);
            shot.projectilePrefab = prefab;
            shot.impactPrefab = impact;
            return prefab;
        }

        // The charge picks the clip; at frame 23 the shot leaves 115 in front of the user for the target's
        // centre less its visual's height, at 400 a second. The effect follows an unblocked blow, and a
        // blocked one too when unblockedOnly is off.
        [TestCase(false, true, true, false)]
        [TestCase(true, true, true, false)]
        [TestCase(false, true, false, true)]
        [TestCase(false, false, true, true)]
        public void TestShotEffectFollowsUnblockedBlowsUnlessUnblockedOnlyIsOff(bool charged, bool unblockedOnly,
                                                                                bool tapping, bool effect)
        {
            enemy.SetCharged(charged);
            enemy.facingSource.SetFacing(Flow.Direction.Left);
            hero.transform.position = new Vector3(-200f, 0f, 0f);
            AddClip(enemy.animation, ChargedShotAction.kShotClip, 60);
            AddClip(enemy.animation, ChargedShotAction.kChargedShotClip, 60);
            var shot = Make("ChargedShot").AddComponent<ChargedShotAction>();
            ShotPrefabs(shot);
            shot.unblockedOnly = unblockedOnly;
            shot.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            Assert.AreEqual(new Vector3(85f, 0f, 0f), shot.GetProjectile().transform.position, "115 to the left");
            Vector3 aim = hero.GetCenter() - new Vector3(0f, 10f, 0f);
            float flight = (aim - new Vector3(85f, 0f, 0f)).magnitude / 400f;
            Step(10);
            float start = Time.time, opened = -1f, hit = -1f;
            string clip = null;
            Play(shot);
            for (int i = 0; i < 60; ++i)
            {
                if (tapping && shot.IsWindowOpen())
                {
                    tapping = false;
                    Tap();
                }
                else
                    Step(1);
                if (opened < 0f && shot.IsWindowOpen())
                    opened = Time.time - start;
                if (hit < 0f && hero.stats.values.currentHP < 100)
                {
                    hit = Time.time - start;
                    clip = enemy.animation.CurrentClip.name;
                }
            }
            Assert.AreEqual(charged ? ChargedShotAction.kChargedShotClip : ChargedShotAction.kShotClip, clip);
            Assert.AreEqual(23 * kFrame + flight - 0.449f, shot.GetCueTime(), 1e-3f);
            Assert.AreEqual(23 * kFrame + flight, hit, kFrame + 1e-3f);
            Assert.AreEqual(0.35f, hit - opened, kFrame + 1e-3f);
            Assert.AreEqual(effect, hero.HasStatusEffect(typeof(DefenseDownEffect)));
            Assert.IsFalse(shot.GetProjectile().gameObject.activeSelf);
        }

        [Test]
        public void TestShotVariantRunsTheSameSequence()
        {
            AddClip(enemy.animation, ChargedShotAction.kShotClip, 30);
            var shot = Make("Variant").AddComponent<ChargedShotVariantAction>();
            ShotPrefabs(shot);
            shot.drainChance = 0f;
            shot.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            Play(shot);
            Step(60);
            Assert.Less(hero.stats.values.currentHP, 100);
            Assert.IsFalse(hero.HasStatusEffect(typeof(DefenseDownEffect)), "chance 0");
        }
    }
}
