using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // The spear volley aimed level to the right from the hero at (-200, 0), and the minigame shot with
    // its dial stopped on its first frame by a press held from the start.
    [TestFixture]
    public class VolleyAndShotTests : GradedSkillFixture
    {
        void PoolVolley()
        {
            GameObject aim = Make(SpearVolleyAction.kAimPrefab);
            aim.SetActive(false);
            CharacterAnimation figure = aim.AddComponent<CharacterAnimation>();
            figure.timelineAsset = Timeline(36, kFrame / 4f);
            figure.playOnStart = false;
            figure.loop = false;
            Make(SpearVolleyAction.kPivotName, aim.transform);
            Make(SpearVolleyAction.kMuzzleName, aim.transform).transform.localPosition = new Vector3(10, 0, 0);
            pool.Preload(aim, 1);
            Pooled(SpearVolleyAction.kAimerPrefab, 1, typeof(TouchAimer));
            GameObject spear = Make(SpearVolleyAction.kSpearPrefab);
            spear.SetActive(false);
            spear.AddComponent<VessaSpear>().hitRadius = 8f;
            pool.Preload(spear, 3);
        }

        SpearVolleyAction RunVolley(int count, params BattleCharacter[] targets)
        {
            PoolVolley();
            SpearVolleyAction action = Begin<SpearVolleyAction>(targets);
            action.spearCount = count;
            Run(action);
            Step(2);
            action.aimer.Grab(); // the finger lands on the aimer
            Step(120);
            return action;
        }

        [Test]
        public void TestNoSpearsAimsAndWindsDownWithoutAThrow()
        {
            BattleCharacter enemy = Enemy("Enemy", 0f);
            controller.AddEnemy(enemy);
            SpearVolleyAction action = RunVolley(0, enemy);
            Assert.IsTrue(done);
            Assert.AreEqual(0, action.thrown);
            Assert.IsFalse(action.aimer.gameObject.activeSelf, "the aim ended");
        }

        [Test]
        public void TestASpearPassesANonTargetAndStrikesTheTarget()
        {
            BattleCharacter bystander = Enemy("Bystander", -100f);
            BattleCharacter target = Enemy("Target", 0f);
            controller.AddEnemy(bystander);
            controller.AddEnemy(target);
            SpearVolleyAction action = RunVolley(1, target);
            Assert.IsTrue(done);
            Assert.AreEqual(1, action.thrown);
            Assert.AreEqual(100, Hp(bystander));
            Assert.Less(Hp(target), 100);
        }

        [Test]
        public void TestTheLastEnemyFallingStopsTheThrows()
        {
            BattleCharacter target = Enemy("Target", 0f, 0f, 1);
            controller.AddEnemy(target);
            // As the battle takes a fallen enemy off its list.
            target.AttackReceived += (amount, blocked, attackers, source) => controller.Enemies.Remove(target);
            SpearVolleyAction action = RunVolley(3, target);
            Assert.IsTrue(done);
            Assert.AreEqual(1, action.thrown);
        }

        [Test]
        public void TestAStruckNonTargetKeepsTheSpearFlying()
        {
            BattleCharacter bystander = Enemy("Bystander", 0f);
            SpearVolleyAction action = Begin<SpearVolleyAction>();
            GameObject holder = Make("Spear");
            VessaSpear spear = holder.AddComponent<VessaSpear>();
            spear.SetFlying(true);
            action.OnSpearHit(bystander, spear);
            Frames.Run(2, kFrame);
            Assert.AreEqual(100, Hp(bystander));
            Assert.IsTrue(spear.IsFlying());
            Assert.IsTrue(holder.activeSelf);
        }

        // A dial held from the start stops at -15 degrees (345); a best zone around it scores 3, none 1.
        MinigameShotAction RunShot(BattleCharacter target, bool bestZone, List<bool> flashes)
        {
            GameObject dial = Make(MinigameShotAction.kMinigamePrefab);
            dial.SetActive(false);
            PowerMinigame panel = dial.AddComponent<PowerMinigame>();
            panel.startSpeed = panel.maxSpeed = 300f;
            panel.noFlourish = true;
            panel.blinkCount = 0;
            if (bestZone)
            {
                panel.bestMaxA = 350f;
                panel.bestMinA = 340f;
            }
            pool.Preload(dial, 1);
            GameObject shot = Make(MinigameShotAction.kProjectilePrefab);
            shot.SetActive(false);
            CharacterAnimation clip = shot.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(200, 0.01f);
            clip.playOnStart = false;
            clip.loop = false;
            pool.Preload(shot, 1);
            Pooled(DialogueBox.kPrefabName, 1, typeof(DialogueBox));

            MinigameShotAction action = Begin<MinigameShotAction>(target);
            Pointer.Down(0f, 0f);
            Run(action);
            for (int i = 0; i < 120; ++i)
            {
                Step(1);
                flashes.Add(target.IsFlashing());
            }
            Pointer.Up();
            return action;
        }

        [TestCase(false, 1, 2)]
        [TestCase(true, 3, 4)]
        public void TestTheScoreFreezesForOneTurnMore(bool bestZone, int score, int turns)
        {
            BattleCharacter enemy = Enemy("Enemy", 0f);
            var flashes = new List<bool>();
            MinigameShotAction action = RunShot(enemy, bestZone, flashes);
            Assert.IsTrue(done);
            Assert.AreEqual(score, action.score);
            List<StatusEffect> frozen = enemy.GetStatusEffects(typeof(FrozenEffect));
            Assert.AreEqual(1, frozen.Count);
            Assert.AreEqual(turns, frozen[0].GetTurns());
            Assert.Contains(true, flashes, "the target flinched");
        }

        [Test]
        public void TestAnImmuneTargetGetsTheLineAndStillFlinches()
        {
            BattleCharacter enemy = Enemy("Enemy", 0f);
            enemy.combatFlags.keepsBody = true;
            var flashes = new List<bool>();
            RunShot(enemy, false, flashes);
            Assert.IsTrue(done);
            Assert.IsFalse(enemy.HasStatusEffect(typeof(FrozenEffect)));
            Assert.Contains(true, flashes);
            bool lineShown = false;
            foreach (DialogueBox box in Object.FindObjectsOfType<DialogueBox>())
                lineShown |= box.gameObject.activeSelf && box.portrait == 3;
            Assert.IsTrue(lineShown);
        }
    }
}
