using Battle;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class StanceKindTests : KindFixture
    {
        const float kTolerance = 1e-5f;

        class CountingBehaviour : MonoBehaviour
        {
            public int disabled;
            void OnDisable() { ++disabled; }
        }

        [Test]
        public void UnderSequencesLockedNothingStarts()
        {
            ToggleBC toggle = MakeCharacter<ToggleBC>("Toggle", true);
            AddClip(toggle.animation, KindClips.StandardStanceIdle, 4);
            AddClip(toggle.animation, KindClips.kToggleEnter, 20);
            toggle.StartToggleOn();
            Step(2);
            Assert.IsTrue(toggle.IsToggled());
            toggle.sequencesLocked = true;
            toggle.StartToggleOff();
            Assert.IsTrue(toggle.IsToggled(), "the locked start changed nothing");
            Assert.IsTrue(toggle.IsSequenceRunning(), "the running one keeps running");
        }

        [Test]
        public void AStanceSetterWithTheStoredValueChangesNothing()
        {
            StanceBC stance = MakeCharacter<StanceBC>("Stance", true);
            stance.ResetForBattle();
            Assert.AreEqual(2.0f, stance.stats.GetDefenseMultiplier(), kTolerance, "stance 0 doubles the defense");
            stance.SetStance(0, false);
            Assert.AreEqual(2.0f, stance.stats.GetDefenseMultiplier(), kTolerance);
            stance.SetStance(1, false);
            Assert.AreEqual(1.0f, stance.stats.GetDefenseMultiplier(), kTolerance);
            Assert.AreEqual(KindClips.kStanceHurt, stance.clipNames.hurt);
            stance.clipNames.hurt = "Changed";
            stance.SetStance(1, false);
            Assert.AreEqual("Changed", stance.clipNames.hurt, "not even the clips");
            stance.AddCreatedObject(Make("Made"));
            stance.ResetForBattle();
            Assert.AreEqual(0, stance.GetStance());
            CollectionAssert.IsEmpty(stance.GetCreatedObjects());
        }

        [Test]
        public void AShieldStanceAddsOneComponentAndStartsWithoutApplyingStanceZero()
        {
            ShieldStanceBC shield = MakeCharacter<ShieldStanceBC>("Shield", true);
            AudioClip prefabSound = AudioClip.Create("PrefabHurt", 100, 1, 44100, false, false);
            shield.sounds.hurtSounds.Add(prefabSound);
            shield.stance0HurtSound = AudioClip.Create("Open", 100, 1, 44100, false, false);
            shield.SetStance(0);
            CollectionAssert.AreEqual(new[] {prefabSound}, shield.sounds.hurtSounds);
            shield.SetStance(1);
            shield.SetStance(1);
            Assert.AreEqual(1, shield.GetComponents<ShieldGuard>().Length);
            shield.SetStance(0);
            CollectionAssert.AreEqual(new[] {shield.stance0HurtSound}, shield.sounds.hurtSounds);
            Assert.IsNull(shield.addedComponent);
            Object.DestroyImmediate(prefabSound);
            Object.DestroyImmediate(shield.stance0HurtSound);
        }

        [Test]
        public void ToggledTwiceDisablesTheBehavioursOnce()
        {
            ToggleBC toggle = MakeCharacter<ToggleBC>("Toggle", true);
            CountingBehaviour listed = toggle.gameObject.AddComponent<CountingBehaviour>();
            toggle.behaviours.Add(listed);
            toggle.SetToggled(true);
            toggle.SetToggled(true);
            Assert.AreEqual(1, listed.disabled);
            Assert.IsFalse(listed.enabled);
            Assert.AreEqual(KindClips.kToggledIdle, toggle.clipNames.lowHealthIdle);
            toggle.ResetForBattle();
            Assert.IsTrue(listed.enabled);
            Assert.IsFalse(toggle.combatFlags.modeB);
        }

        [Test]
        public void AltIdleModeZeroPutsTheBattleIdleIntoTheWeakIdle()
        {
            AltIdleBC alt = MakeCharacter<AltIdleBC>("Alt", true);
            alt.SetMode(1);
            Assert.AreEqual(KindClips.kAltImpairedHurt, alt.clipNames.impairedHurt);
            alt.ResetForBattle();
            Assert.AreEqual(KindClips.StandardStanceIdle, alt.clipNames.lowHealthIdle);
        }

        // An enemy without a defeat clip of its own, felled while its looping armed idle plays, leaves the
        // field all the same.
        [Test]
        public void AFelledEnemyWithoutADefeatClipLeavesWhileItsIdleLoops()
        {
            AltIdleBC alt = MakeCharacter<AltIdleBC>("Alt", true);
            AddClip(alt.animation, KindClips.StandardStanceIdle, 4);
            AddClip(alt.animation, KindClips.kAltIdle, 4).loop = true;
            alt.EnterBattleStance();
            alt.SetMode(1);
            alt.animation.PlayDefault(true);
            Step(2);
            Assert.IsTrue(alt.animation.IsPlayingClip(KindClips.kAltIdle));
            int removed = 0;
            alt.Removed += character => ++removed;
            alt.PlayDefeat();
            Step(10);
            Assert.AreEqual(1, removed, "the defeat ended and handed the enemy back");
            Assert.IsFalse(alt.IsSequenceRunning());
        }

        [Test]
        public void FormResetForcesTheFirstForm()
        {
            FormBC form = MakeCharacter<FormBC>("Form", true);
            form.StartFormChange();
            Step(1);
            Assert.IsTrue(form.IsInForm());
            Assert.AreEqual(KindClips.kFormDefeat, form.clipNames.defeat);
            form.ResetForBattle();
            Assert.IsFalse(form.IsInForm());
            Assert.AreEqual(KindClips.StandardDefeat, form.clipNames.defeat);
        }
    }
}
