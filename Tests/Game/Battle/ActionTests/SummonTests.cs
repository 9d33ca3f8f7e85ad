using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    // The three-part boss's, the two-part enemy's companion's and the colour shifter's summons: where the minion comes out, where it goes
    // and that it joins the battle.
    [TestFixture]
    public class SummonTests : ActionFixture
    {
        static readonly Vector3 kBody = new Vector3(50f, 20f, 0f);
        static readonly Vector3 kSlot = new Vector3(-60f, 0f, 0f);

        TriadBC triad;
        LayeredBC partA;

        // A minion prefab of the pool under name: woken once as a prefab is, then put away inactive.
        void PooledMinion(string name, bool walks)
        {
            BattleCharacter minion = BuildCharacter<BattleCharacter>(name, true, 10);
            if (walks)
                minion.movement = minion.gameObject.AddComponent<MovementControls>();
            AddClip(minion.animation, "Idle", 10);
            minion.gameObject.SetActive(false);
            pool.Preload(minion.gameObject, 2);
        }

        void MakeTriad(Direction facing, int slots)
        {
            GameObject stage = Make("Stage");
            GameObject group = Make("Boss Group", stage.transform);
            triad = BuildCharacter<TriadBC>("Triad", true, 60);
            triad.transform.parent = group.transform;
            triad.transform.position = kBody;
            triad.facingSource.SetFacing(facing);
            AddClip(triad.animation, "Idle", 10);
            AddClip(triad.animation, KindClips.kPartsMove, 30);
            partA = BuildCharacter<LayeredBC>("A", true, 30);
            partA.owner = triad;
            partA.facingSource.SetFacing(Direction.Left);
            AddClip(partA.animation, "Idle", 10);
            AddClip(partA.animation, KindClips.kPartMoveA, 10);
            triad.partA = partA;
            for (int i = 0; i < slots; ++i)
            {
                GameObject slot = Make("Slot " + i, stage.transform);
                slot.transform.position = kSlot + new Vector3(0f, 30f * i, 0f);
                triad.minionSlots.Add(slot.transform);
            }
            PooledMinion(SummonMinionAction.kMinionPrefab, true);
        }

        // Frames of kFrame: the minion comes out at frame 23 of the parts-move clip, waits 0.5 s, walks.
        [TestCase(Direction.Left, -100f)]
        [TestCase(Direction.Right, 100f)]
        public void TestSummonComesOutBesideTheBodyAndWalksToItsSlot(Direction facing, float offsetX)
        {
            MakeTriad(facing, 2);
            var summon = BeginAction<SummonMinionAction>(partA);
            Play(summon);
            Step(summon.spawnFrame + 2);
            BattleCharacter minion = summon.GetMinion();
            Assert.IsNotNull(minion, "out by the spawn frame");
            Assert.AreEqual(kBody + new Vector3(offsetX, -40f, 0f), minion.transform.position);
            Assert.AreSame(triad.transform.parent.parent, minion.transform.parent, "beside the boss group, not in it");
            Assert.AreEqual(facing, minion.facingSource.direction);
            Assert.IsNull(controller.FindEnemy(minion.name), "joins only once at its slot");
            Step(80);
            Assert.AreEqual(kSlot, minion.transform.position);
            Assert.AreEqual(Direction.Left, minion.facingSource.direction, "ends facing as the part does");
            CollectionAssert.Contains(triad.GetMinions(), minion);
            Assert.AreSame(triad.minionSlots[0], triad.GetMinionSlot(minion));
            Assert.AreSame(minion, controller.FindEnemy(minion.name));
        }

        // A two-part enemy: the user, facing up, and its companion at kBody in the boss group, one slot.
        MultiPartEnemyBC MakeTwoPart(Direction companionFacing, bool withCompanion)
        {
            GameObject stage = Make("Stage");
            GameObject group = Make("Boss Group", stage.transform);
            CompanionBC companion = BuildCharacter<CompanionBC>("Companion", true, 60);
            companion.transform.parent = group.transform;
            companion.transform.position = kBody;
            companion.facingSource.SetFacing(companionFacing);
            AddClip(companion.animation, "Idle", 10);
            AddClip(companion.animation, CompanionBC.kSummonClip, 30);
            GameObject slot = Make("Slot", stage.transform);
            slot.transform.position = kSlot;
            companion.minionSlots.Add(slot.transform);
            MultiPartEnemyBC user = BuildCharacter<MultiPartEnemyBC>("Limb", true, 30);
            user.transform.parent = group.transform;
            user.facingSource.SetFacing(Direction.Up);
            AddClip(user.animation, "Idle", 10);
            if (withCompanion)
                user.companion = companion;
            PooledMinion(CompanionBC.kMinionPrefab, true);
            return user;
        }

        // The companion's summon pose: at its frame 23 the minion comes out beside the companion, on the
        // side it faces; after 0.5 s it walks to the companion's slot and ends facing as the user does.
        [TestCase(Direction.Left, -100f)]
        [TestCase(Direction.Right, 100f)]
        public void TestCompanionSummonCallsTheMinionBesideTheCompanionToItsSlot(Direction facing, float offsetX)
        {
            MultiPartEnemyBC user = MakeTwoPart(facing, true);
            CompanionBC companion = user.companion;
            var summon = BeginAction<CompanionSummonAction>(user);
            Play(summon);
            Step(1);
            Assert.IsTrue(companion.animation.IsPlayingClip(CompanionBC.kSummonClip), "the companion strikes its pose");
            Assert.IsNull(summon.GetMinion());
            Step(summon.spawnFrame + 1);
            BattleCharacter minion = summon.GetMinion();
            Assert.IsNotNull(minion, "out by frame 23");
            Assert.AreEqual(kBody + new Vector3(offsetX, -40f, 0f), minion.transform.position);
            Assert.AreSame(companion.transform.parent.parent, minion.transform.parent);
            Assert.AreEqual(facing, minion.facingSource.direction);
            Assert.IsNull(companion.GetMinionDestination(minion), "registered only after the wait");
            Step(80);
            Assert.AreEqual(kSlot, minion.transform.position);
            Assert.AreEqual(Direction.Up, minion.facingSource.direction, "ends facing as the user does");
            CollectionAssert.AreEqual(new[] {minion}, companion.GetMinions());
            Assert.AreSame(companion.minionSlots[0], companion.GetMinionDestination(minion));
            Assert.AreSame(minion, controller.FindEnemy(minion.name));
            companion.ResetForBattle();
            CollectionAssert.IsEmpty(companion.GetMinions(), "a new battle starts without the old minions");
        }

        [Test]
        public void TestCompanionSummonWithoutTheCompanionLogsAndCallsNobody()
        {
            MultiPartEnemyBC user = MakeTwoPart(Direction.Left, false);
            var summon = BeginAction<CompanionSummonAction>(user);
            LogCapture.Start();
            Play(summon);
            Step(summon.spawnFrame + 40);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            Assert.IsNull(summon.GetMinion());
        }

        // The arm of a two-part boss may still call after its companion has fallen (its chooser picks its
        // moves at random): nothing answers, no pose, no minion, no error, and the move ends.
        [Test]
        public void TestCompanionSummonAfterTheCompanionFellCallsNobody()
        {
            MultiPartEnemyBC user = MakeTwoPart(Direction.Left, true);
            CompanionBC companion = user.companion;
            companion.stats.values.currentHP = 0;
            var summon = BeginAction<CompanionSummonAction>(user);
            LogCapture.Start();
            Play(summon);
            Step(1);
            Assert.IsFalse(companion.animation.IsPlayingClip(CompanionBC.kSummonClip), "the fallen companion strikes no pose");
            Step(summon.spawnFrame + 40);
            string log = LogCapture.Stop();
            Assert.AreEqual(0, ErrorLines(log), log);
            Assert.IsNull(summon.GetMinion(), "no minion comes out");
        }

        [Test]
        public void TestSummonWithNoFreeSlotStaysAtItsSpawnPointAndStillJoins()
        {
            MakeTriad(Direction.Left, 0);
            var summon = BeginAction<SummonMinionAction>(partA);
            LogCapture.Start();
            Play(summon);
            Step(summon.spawnFrame + 40);
            string log = LogCapture.Stop();
            BattleCharacter minion = summon.GetMinion();
            Assert.AreEqual(kBody + new Vector3(-100f, -40f, 0f), minion.transform.position);
            Assert.AreSame(minion, controller.FindEnemy(minion.name));
            StringAssert.Contains("every minion slot", log);
            Assert.AreEqual(0, ErrorLines(log), log);
        }

        [Test]
        public void TestChromaSummonFadesInAtTheFirstSlotAndThenJoins()
        {
            ChromaBC chroma = BuildCharacter<ChromaBC>("Chroma", true, 60);
            AddClip(chroma.animation, "Idle", 10);
            AddClip(chroma.animation, ChromaSummonAction.kSummonClip, 80);
            GameObject slot = Make("Chroma Slot");
            slot.transform.position = kSlot;
            chroma.minionSlots.Add(slot.transform);
            PooledMinion(ChromaSummonAction.kMinionPrefab, false);
            var summon = BeginAction<ChromaSummonAction>(chroma);
            Play(summon);
            Step(47);
            BattleCharacter minion = summon.GetMinion();
            Assert.IsNotNull(minion, "out at frame 46");
            Assert.AreEqual(kSlot, minion.transform.position);
            Assert.That(minion.animation.GetTintColor().a, Is.LessThan(0.2f), "fading in from clear");
            Assert.AreEqual(0, chroma.GetMinionCount(), "joins after the fade");
            Step(22);
            Assert.AreEqual(1f, minion.animation.GetTintColor().a, 1e-4f);
            Assert.AreEqual(1, chroma.GetMinionCount());
            Assert.AreSame(minion, controller.FindEnemy(minion.name));
        }

        // A summoner with a group of two and two slots calls members into its group until it is full; a
        // fallen member frees its place and its slot, and a reset forgets the group.
        [Test]
        public void TestSummonerFillsItsGroupAndAFallenMemberFreesItsPlace()
        {
            GameObject stage = Make("Stage");
            GameObject group = Make("Summoner Group", stage.transform);
            SummonerBC summoner = BuildCharacter<SummonerBC>("Summoner", true, 40);
            summoner.transform.parent = group.transform;
            summoner.transform.position = kBody;
            summoner.facingSource.SetFacing(Direction.Left);
            AddClip(summoner.animation, "Idle", 10);
            AddClip(summoner.animation, SummonerBC.kSummonClip, 30);
            summoner.memberPrefab = "Brute";
            for (int i = 0; i < 2; ++i)
            {
                GameObject slot = Make("Slot " + i, stage.transform);
                slot.transform.position = kSlot + new Vector3(0f, 30f * i, 0f);
                summoner.groupSlots.Add(slot.transform);
            }
            PooledMinion("Brute", false);
            foreach (string move in new[] {EnemyActionNames.kSummon, EnemyActionNames.kRaiseShield})
            {
                Ability ability = ScriptableObject.CreateInstance<Ability>();
                ability.name = ability.title = move;
                summoner.abilities.Add(ability);
            }
            var chooser = summoner.gameObject.AddComponent<GroupLimitChooser>();
            chooser.probability = 1f;
            var called = new List<BattleCharacter>();
            for (int i = 0; i < 2; ++i)
            {
                Assert.AreEqual(EnemyActionNames.kSummon, ChosenName(chooser), "room in the group: it calls");
                var summon = BeginAction<SummonMinionAction>(summoner);
                Play(summon);
                Assert.IsTrue(summoner.animation.IsPlayingClip(SummonerBC.kSummonClip), "the summoner strikes its pose");
                Step(summon.spawnFrame + 40);
                BattleCharacter member = summon.GetMinion();
                Assert.IsNotNull(member);
                Assert.AreEqual(summoner.groupSlots[i].position, member.transform.position, "at the first free slot");
                CollectionAssert.Contains(controller.Enemies, member, "it joins the battle");
                called.Add(member);
                summon.Finish();
            }
            CollectionAssert.AreEqual(called, summoner.groupMembers);
            Assert.AreEqual(EnemyActionNames.kRaiseShield, ChosenName(chooser), "a full group: no more calls");

            called[0].Defeat();
            CollectionAssert.AreEqual(new[] {called[1]}, summoner.groupMembers);
            Assert.IsNull(summoner.GetGroupSlot(called[0]));
            Assert.AreEqual(EnemyActionNames.kSummon, ChosenName(chooser), "a place came free");

            summoner.ResetForBattle();
            CollectionAssert.IsEmpty(summoner.groupMembers);
        }

        // The name of the move the chooser picks.
        static string ChosenName(EnemyActionChooser chooser)
        {
            var ability = chooser.ChooseAction(new List<BattleCharacter>(), null, 1).GetAction() as Ability;
            return ability ? ability.title : null;
        }
    }
}
