using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Social;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // The gems' fusion: who takes part, the fused fighter's hits on the frames of its table, the shifts it
    // leaves on the survivors (none once the battle is won), and the drawing order after the split.
    public class GemFusionTests : ActionFixture
    {
        const int kFightFrames = 170;
        List<PlayerCharacter> party;
        List<BattleCharacter> enemies;
        DepthSorter sorter;

        // A leader of no kind and the three gems, listed out of kind order; enemies of the given hit points.
        GemFusionAction MakeFusion(params int[] enemyHP)
        {
            party = new List<PlayerCharacter>();
            foreach (Character kind in new[] {Character.None, Character.Warden, Character.Hero, Character.Sage})
            {
                BattleCharacter combatant = MakeFighter("Member " + kind, false, 30);
                combatant.gameObject.AddComponent<Sortable>();
                PlayerCharacter member = combatant.gameObject.AddComponent<PlayerCharacter>();
                member.character = kind;
                member.combatant = combatant;
                party.Add(member);
            }
            party[2].transform.position = new Vector3(-90f, 0f, 0f);
            party[3].transform.position = new Vector3(-60f, 30f, 0f);
            party[1].transform.position = new Vector3(-30f, 60f, 0f);
            enemies = new List<BattleCharacter>();
            foreach (int hp in enemyHP)
            {
                BattleCharacter enemy = MakeFighter("Enemy", true, hp);
                enemy.gameObject.AddComponent<Sortable>();
                AddClip(enemy.animation, "Idle", 4);
                AddClip(enemy.animation, GemFusionAction.kStunnedClip, 4);
                enemies.Add(enemy);
            }
            GameObject level = Make("Level");
            level.SetActive(false);
            ExplorationManager explorer = level.AddComponent<ExplorationManager>();
            sorter = level.AddComponent<RoomMap>().GetSorter();
            foreach (PlayerCharacter member in party)
                sorter.GetSortables().Add(member.GetComponent<Sortable>());
            foreach (BattleCharacter enemy in enemies)
                sorter.GetSortables().Add(enemy.GetComponent<Sortable>());
            controller.StartBattle(party, new BattleSetup {enemies = new List<BattleCharacter>(enemies)}, explorer, null,
                                   false);
            foreach (BattleCharacter enemy in enemies)
                controller.SubscribeEnemy(enemy);
            return BeginAction<GemFusionAction>(party[2].combatant, enemies.ToArray());
        }

        [Test]
        public void TestEveryGemTakesPartInKindOrderAndSplitsFromTheirMean()
        {
            GemFusionAction fusion = MakeFusion(50);
            CollectionAssert.AreEqual(new[] {party[2], party[3], party[1]}, fusion.participantRenderers);
            CollectionAssert.AreEqual(new[] {party[2].combatant, party[3].combatant, party[1].combatant},
                                      fusion.participants);
            Assert.AreSame(party[1].combatant, fusion.gemKind3);
            Assert.AreEqual(new Vector3(-60f, 30f, 0f), fusion.SplitPoint());
            fusion.Finish();
        }

        // A fighter hit kills the last enemy: the battle is over and no shift is given. With an enemy left
        // standing it gets both shifts, and the fallen one only loses its effects.
        [TestCase(new[] {5}, false)]
        [TestCase(new[] {5, 500}, true)]
        public void TestShiftsAreGivenOnlyWhileTheBattleGoesOn(int[] enemyHP, bool shiftsSurvivor)
        {
            GemFusionAction fusion = MakeFusion(enemyHP);
            fusion.OnFusionFrame(fusion.fusionTable[0] + 1); // not a hit frame
            Assert.AreEqual(enemyHP[0], enemies[0].stats.values.currentHP);
            fusion.OnFusionFrame(fusion.fusionTable[0]);
            Assert.AreEqual(0, enemies[0].stats.values.currentHP);
            fusion.ShiftSurvivors();
            Assert.IsFalse(enemies[0].HasStatusEffect(typeof(AttackDownEffect)));
            BattleCharacter last = enemies[enemies.Count - 1];
            Assert.AreEqual(shiftsSurvivor, last.HasStatusEffect(typeof(AttackDownEffect)));
            Assert.AreEqual(shiftsSurvivor, last.HasStatusEffect(typeof(DefenseDownEffect)));
            fusion.Finish();
        }

        // The whole sequence with the fused fighter: three hits, the survivor shifted, every character that
        // stands back in the drawing order with its default clip, a gem at 0 hit points left out of it.
        [Test]
        public void TestTheFusionRunsThroughAndLeavesAFallenGemOutOfTheDrawingOrder()
        {
            GameObject fighter = Make(GemFusionAction.kFighterPrefab);
            fighter.SetActive(false);
            CompAnimationController fight = fighter.AddComponent<CompAnimationController>();
            AddClip(fight, GemFusionAction.kFightClip, kFightFrames);
            pool.Preload(fighter, 1);
            PlayerPrefs.DeleteKey(GemFusionAction.kFusionAchievement);
            GemFusionAction fusion = MakeFusion(500);
            party[3].combatant.stats.values.currentHP = 0;
            GameObject ring = Make("Ring");
            ring.transform.SetParent(party[2].transform, false);
            ring.SetActive(false);
            int hits = 0;
            enemies[0].AttackReceived += (amount, blocked, by, action) => ++hits;
            Play(fusion);
            Step(20);
            CollectionAssert.DoesNotContain(sorter.GetSortables(), enemies[0].GetComponent<Sortable>(),
                                            "the enemies stand in front of the fusion");
            Assert.AreEqual(GemFusionAction.kStunnedClip, enemies[0].animation.DefaultClip.name);
            Step(40);
            Assert.IsFalse(party[2].combatant.animation.gameObject.activeSelf, "dissolved");
            Step(kFightFrames + 120);
            Assert.AreEqual(fusion.fusionTable.Count, hits, "one hit per frame of the table");
            Assert.IsTrue(enemies[0].HasStatusEffect(typeof(AttackDownEffect)));
            Assert.IsTrue(enemies[0].HasStatusEffect(typeof(DefenseDownEffect)));
            Assert.AreEqual("Idle", enemies[0].animation.DefaultClip.name);
            CollectionAssert.Contains(sorter.GetSortables(), enemies[0].GetComponent<Sortable>());
            CollectionAssert.Contains(sorter.GetSortables(), party[2].GetComponent<Sortable>());
            CollectionAssert.DoesNotContain(sorter.GetSortables(), party[3].GetComponent<Sortable>());
            Assert.IsTrue(party[2].combatant.animation.gameObject.activeSelf, "reformed");
            Assert.IsFalse(ring.activeSelf, "a child hidden before the fusion stays hidden after the split");
            var look = (TintableAnimationController)party[2].combatant.animation;
            Assert.AreEqual(0f, look.overlayColor.a, 1e-4f, "the white has faded");
            Assert.IsTrue(SocialSystem.IsAchievementUnlocked(GemFusionAction.kFusionAchievement));
            fusion.Finish();
            Assert.IsFalse(fighter.activeSelf);
        }
    }
}
