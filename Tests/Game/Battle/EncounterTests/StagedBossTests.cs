using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // The staged boss event: thresholds from the stage fractions, the damage that stops at the current
    // threshold, the formation beside the leader, and stage lists too short to stage the fight.
    public class StagedBossTests : EncounterFixture
    {
        StagedBossEvent MakeEvent(int maxHP, params float[] fractions)
        {
            BattleCharacter prefab = BuildCharacter<ChromaBC>("StageBossPrefab", true, maxHP);
            prefab.gameObject.SetActive(false);
            pool.Preload(prefab.gameObject, 1);
            GameObject holder = Make("StagedBoss");
            holder.SetActive(false);
            StagedBossEvent staged = holder.AddComponent<StagedBossEvent>();
            staged.bossSpawn = Make("BossSpawn").AddComponent<CharacterSpawnPoint>();
            staged.bossSpawn.prefab = prefab.gameObject;
            staged.stageFractions = new List<float>(fractions);
            for (int i = 0; i < StagedBossEvent.kSceneCount; i++)
                staged.stageScenes.Add(new Conversation());
            for (int i = 0; i < StagedBossEvent.kStageCount; i++)
                staged.stageFinalScenes.Add(null);
            holder.SetActive(true);
            staged.Init(null, null);
            return staged;
        }

        [TestCase(1000, 0.75f, 0.5f, 0.25f, 750, 500, 250)]
        [TestCase(1000, 0.3333f, 0.2f, 0.1f, 334, 200, 100)]
        public void TestThresholdsRoundUpFromTheFractions(int maxHP, float a, float b, float c, int ta, int tb, int tc)
        {
            StagedBossEvent staged = MakeEvent(maxHP, a, b, c);
            CollectionAssert.AreEqual(new[] {ta, tb, tc}, staged.thresholds);
            Assert.AreSame(staged, StagedBossEvent.Instance);
            Assert.IsTrue(staged.IsStaged());
            var stage2 = (BossCommandState)staged.stageTables[2][BattleState.PlayerCommand];
            Assert.AreEqual(tc, stage2.Stage.hpThreshold);
            Assert.AreEqual(3, stage2.Stage.scenes.Count);
            Assert.IsTrue(stage2.Stage.endsBattle);
            Assert.AreNotSame(stage2.Stage, ((BossEnemyTurnState)staged.stageTables[2][BattleState.EnemyTurn]).Stage);
            Assert.IsFalse(((BossCommandState)staged.stageTables[0][BattleState.PlayerCommand]).Stage.endsBattle);
        }

        // From 800, damage to 700 stops at the threshold 750 and makes the boss invulnerable; to 760 it
        // changes nothing.
        [TestCase(700, 750, true)]
        [TestCase(760, 760, false)]
        public void TestDamageStopsAtTheStagesThreshold(int after, int held, bool invulnerable)
        {
            StagedBossEvent staged = MakeEvent(1000, 0.75f, 0.5f, 0.25f);
            staged.Prepare();
            BattleCharacter boss = staged.boss;
            Assert.IsNotNull(boss);
            CollectionAssert.Contains(staged.encounter.enemies, boss);
            boss.stats.SetHP(800);
            boss.stats.SetHP(after);
            staged.OnBossDamaged(40, false);
            Assert.AreEqual(held, boss.stats.values.currentHP);
            Assert.AreEqual(invulnerable, boss.combatFlags.invulnerable);
        }

        [TestCase(BattleSetup.kLayoutLeft, -180f, 30f)]
        [TestCase(BattleSetup.kLayoutMirrored, 180f, -30f)]
        public void TestTheFormationStandsBesideTheLeader(int layout, float baseX, float memberX)
        {
            Vector3 leader = new Vector3(10f, 20f, 0f);
            Vector3 formationBase = StagedBossEvent.FormationBase(leader, layout);
            Assert.AreEqual(10f + baseX, formationBase.x, 1e-4f);
            Assert.AreEqual(20f - 45f, formationBase.y, 1e-4f);
            Vector3 member = StagedBossEvent.FormationPlace(formationBase, new Vector3(30f, 5f, 0f), layout);
            Assert.AreEqual(formationBase.x + memberX, member.x, 1e-4f);
            Assert.AreEqual(formationBase.y + 5f, member.y, 1e-4f);
        }

        [Test]
        public void TestShortStageListsFightAnOrdinaryBattle()
        {
            LogCapture.Start();
            StagedBossEvent staged = MakeEvent(1000, 0.75f, 0.5f);
            string log = LogCapture.Stop();
            StringAssert.Contains("fought as an ordinary battle", log);
            Assert.IsFalse(staged.IsStaged());
            Assert.IsEmpty(staged.stageTables);
            staged.Prepare();
            staged.boss.stats.SetHP(100);
            staged.OnBossDamaged(10, false);
            Assert.AreEqual(100, staged.boss.stats.values.currentHP, "no threshold holds the boss");
            Assert.IsFalse(staged.boss.combatFlags.invulnerable);
        }
    }
}
