using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A move begun with no target says so once and ends; the battle can still finish it.
    [TestFixture]
    public class MoveRefusalTests : ActionFixture
    {
        [TestCase(typeof(StanceVolleyAction), typeof(StanceBC))]
        [TestCase(typeof(ShieldThrowAction), typeof(ShieldStanceBC))]
        [TestCase(typeof(RandomShotAction), typeof(BattleCharacter))]
        [TestCase(typeof(DashComboAction), typeof(BattleCharacter))]
        [TestCase(typeof(DashStrikeAction), typeof(BattleCharacter))]
        [TestCase(typeof(FeintStrikeAction), typeof(ToggleBC))]
        [TestCase(typeof(ChargedBlastAction), typeof(BattleCharacter))]
        [TestCase(typeof(StretchStrikeAction), typeof(LayeredBC))]
        [TestCase(typeof(GuardVolleyAction), typeof(GuardBC))]
        [TestCase(typeof(LayeredThrowAction), typeof(LayeredBC))]
        [TestCase(typeof(ChromaShotAction), typeof(ChromaBC))]
        [TestCase(typeof(ChromaBurstAction), typeof(ChromaBC))]
        [TestCase(typeof(ChromaChargeAction), typeof(ChromaBC))]
        [TestCase(typeof(ChromaStrikeAction), typeof(ChromaBC))]
        [TestCase(typeof(BeamAction), typeof(BattleCharacter))]
        [TestCase(typeof(ShortBeamAction), typeof(ChromaBC))]
        [TestCase(typeof(WhipLashAction), typeof(ShedBC))]
        [TestCase(typeof(MeterStrikeAbility), typeof(BattleCharacter))]
        [TestCase(typeof(GuardBreakAbility), typeof(BattleCharacter))]
        [TestCase(typeof(SwipeSlashAbility), typeof(BattleCharacter))]
        [TestCase(typeof(TwinShotAbility), typeof(BattleCharacter))]
        [TestCase(typeof(DefenseDownAbility), typeof(BattleCharacter))]
        [TestCase(typeof(VigourChantAction), typeof(BattleCharacter))]
        [TestCase(typeof(HealCastAction), typeof(BattleCharacter))]
        [TestCase(typeof(StatusCastAction), typeof(BattleCharacter))]
        [TestCase(typeof(BurnCastAction), typeof(BattleCharacter))]
        [TestCase(typeof(CounterShieldCastAction), typeof(BattleCharacter))]
        [TestCase(typeof(ChromaHealAction), typeof(ChromaBC))]
        [TestCase(typeof(ComboStrikeAbility), typeof(BattleCharacter))]
        [TestCase(typeof(SweepComboAbility), typeof(BattleCharacter))]
        [TestCase(typeof(VoiceComboAbility), typeof(BattleCharacter))]
        [TestCase(typeof(SweepComboTutorial), typeof(BattleCharacter))]
        [TestCase(typeof(VoiceComboTutorial), typeof(BattleCharacter))]
        [TestCase(typeof(TeamFinisherAbility), typeof(BattleCharacter))]
        [TestCase(typeof(TapBurstAction), typeof(BattleCharacter))]
        [TestCase(typeof(RestoreAbility), typeof(BattleCharacter))]
        [TestCase(typeof(WalkUpStrikeAction), typeof(ToggleBC))]
        [TestCase(typeof(ApproachStrikeAction), typeof(BattleCharacter))]
        [TestCase(typeof(ApproachStrikeVariantAction), typeof(BattleCharacter))]
        [TestCase(typeof(ComboRushAction), typeof(BattleCharacter))]
        [TestCase(typeof(HurledProjectileAction), typeof(BattleCharacter))]
        [TestCase(typeof(AimedShotAction), typeof(LayeredBC))]
        [TestCase(typeof(HomingShotsAction), typeof(BattleCharacter))]
        [TestCase(typeof(OrbThrowAction), typeof(ChromaBC))]
        [TestCase(typeof(BarrageAction), typeof(ChromaBC))]
        [TestCase(typeof(LobbedProjectileAction), typeof(ChromaBC))]
        [TestCase(typeof(ChargedShotAction), typeof(ChargingEnemyBC))]
        [TestCase(typeof(ChargedShotVariantAction), typeof(ChargingEnemyBC))]
        [TestCase(typeof(ChargedBlastAction), typeof(ChargingEnemyBC))]
        [TestCase(typeof(ProjectileThrowAction), typeof(BattleCharacter))]
        [TestCase(typeof(LobProjectileAction), typeof(BattleCharacter))]
        [TestCase(typeof(SpitProjectileAction), typeof(ShieldStanceBC))]
        [TestCase(typeof(TripleProjectileAction), typeof(BattleCharacter))]
        [TestCase(typeof(PounceStrikeAction), typeof(BattleCharacter))]
        [TestCase(typeof(WalkUpBlockStrikeAction), typeof(BattleCharacter))]
        [TestCase(typeof(DoubleStrikeAction), typeof(BattleCharacter))]
        [TestCase(typeof(DoubleStrikeAllAction), typeof(BattleCharacter))]
        [TestCase(typeof(JumpDoubleStrikeAction), typeof(BattleCharacter))]
        [TestCase(typeof(BiteHoldAction), typeof(BattleCharacter))]
        [TestCase(typeof(GemGrabAction), typeof(FormBC))]
        [TestCase(typeof(HealAllyEffectAction), typeof(BattleCharacter))]
        [TestCase(typeof(DrainCurseAction), typeof(BattleCharacter))]
        [TestCase(typeof(OrangeDrainCurseAction), typeof(BattleCharacter))]
        [TestCase(typeof(AllyMarkAction), typeof(BattleCharacter))]
        [TestCase(typeof(MassDefenceAction), typeof(BattleCharacter))]
        [TestCase(typeof(MassHealAction), typeof(BattleCharacter))]
        [TestCase(typeof(DrainInflictAction), typeof(BattleCharacter))]
        [TestCase(typeof(HealAllyAction), typeof(ChromaBC))]
        [TestCase(typeof(ShieldAction), typeof(BattleCharacter))]
        [TestCase(typeof(RestoreAction), typeof(BattleCharacter))]
        public void TestMoveWithoutATargetLogsOneErrorAndFinishes(System.Type move, System.Type kind)
        {
            GameObject root = Make("User");
            root.SetActive(false);
            var user = (BattleCharacter)root.AddComponent(kind);
            root.SetActive(true);
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            LogCapture.Start();
            action.Begin(user, new List<BattleCharacter>(), controller, null);
            controller.StartCoroutine(action.Perform());
            Step(2);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            StringAssert.Contains("first target", log);
            action.Finish();
            Assert.AreEqual(0, BattleAction.running.Count);
        }
    }
}
