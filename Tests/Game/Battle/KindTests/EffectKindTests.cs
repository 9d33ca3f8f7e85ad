using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class EffectKindTests : KindFixture
    {
        const float kTolerance = 1e-5f;
        BattleCharacter hero;

        [SetUp]
        public void MakeHero() { hero = MakeCharacter<BattleCharacter>("Hero"); }

        void Turns(int count)
        {
            for (int i = 0; i < count; ++i)
            {
                controller.RaisePartyTurnStarted();
                controller.RaisePartyTurnEnded();
            }
        }

        // The opposed kind goes first (Attack Down gives its 0.25 back), then a second Attack Up applies.
        [Test]
        public void AttackUpOverAttackDownTakesTheMultiplierFrom075To125()
        {
            hero.AddStatusEffect<AttackDownEffect>(3, "");
            Assert.AreEqual(0.75f, hero.stats.GetAttackMultiplier(), kTolerance);
            hero.AddStatusEffect<AttackUpEffect>(3, "");
            Assert.AreEqual(1.0f, hero.stats.GetAttackMultiplier(), kTolerance);
            Assert.IsFalse(hero.HasStatusEffect(typeof(AttackDownEffect)));
            hero.AddStatusEffect<AttackUpEffect>(3, "");
            Assert.AreEqual(1.25f, hero.stats.GetAttackMultiplier(), kTolerance);
        }

        [Test]
        public void ARenewalSetsTheCountWithoutASecondChange()
        {
            hero.AddStatusEffect<DefenseUpEffect>(3, "");
            hero.AddStatusEffect<DefenseUpEffect>(5, "");
            Assert.AreEqual(1.5f, hero.stats.GetDefenseMultiplier(), kTolerance);
            Assert.AreEqual(5, Held<DefenseUpEffect>(hero).GetTurns());
            Assert.AreEqual(EffectLook.kDefenseUpIcon, Held<DefenseUpEffect>(hero).GetIconName(), "the kind's own icon");
        }

        [Test]
        public void AMultiplierReadClampedReturnsToItsStoredValue()
        {
            hero.stats.SetAttackMultiplier(0.2f);
            hero.AddStatusEffect<AttackDownEffect>(2, "");
            Assert.AreEqual(CharacterStats.kMinMultiplier, hero.stats.GetAttackMultiplier(), kTolerance, "read clamped");
            Held<AttackDownEffect>(hero).Remove();
            Assert.AreEqual(0.2f, hero.stats.GetAttackMultiplier(), kTolerance, "not 0.35");
        }

        [Test]
        public void DefenseChangesTakeTheHostsSideAmount()
        {
            settings.enemyDefenseDownDelta = -0.25f;
            BattleCharacter enemy = MakeCharacter<BattleCharacter>("Enemy", true);
            enemy.AddStatusEffect<DefenseDownEffect>(2, "");
            hero.AddStatusEffect<DefenseDownEffect>(2, "");
            Assert.AreEqual(0.75f, enemy.stats.GetDefenseMultiplier(), kTolerance);
            Assert.AreEqual(0.5f, hero.stats.GetDefenseMultiplier(), kTolerance);
        }

        [TestCase(false, 4, 26)]
        [TestCase(true, 4, 28)] // CeilToInt (30 * 4 %) = 2
        public void BurnDealsItsAmountEachTurn(bool percent, int amount, int hpAfterOneTurn)
        {
            settings.burnDamageIsPercent = percent;
            settings.burnDamage = amount;
            hero.AddStatusEffect<BurnEffect>(3, "");
            controller.RaisePartyTurnStarted();
            Assert.AreEqual(hpAfterOneTurn, hero.stats.values.currentHP);
        }

        // A tenth of the 30 HP bar at each of its three turns, tinted while it lasts.
        [TestCase(typeof(GreenDrainEffect))]
        [TestCase(typeof(OrangeDrainEffect))]
        public void ADrainTakesATenthOfTheMaximumHPEachTurnWhileItLasts(System.Type drain)
        {
            hero.AddStatusEffect(drain, 3, "");
            Assert.IsNotNull(hero.GetCurrentTint(), "the drain tints its host");
            Turns(1);
            Assert.AreEqual(27, hero.stats.values.currentHP);
            Turns(2);
            Assert.AreEqual(21, hero.stats.values.currentHP);
            Assert.IsFalse(hero.HasStatusEffect(drain), "three turns, then it goes");
            Assert.IsNull(hero.GetCurrentTint());
            Turns(1);
            Assert.AreEqual(21, hero.stats.values.currentHP);
        }

        [Test]
        public void BurnOnAnInvulnerableHostDealsNothingAndAtZeroHPDefeatsAtOnce()
        {
            hero.combatFlags.invulnerable = true;
            hero.AddStatusEffect<PoisonEffect>(3, "");
            controller.RaisePartyTurnStarted();
            Assert.AreEqual(30, hero.stats.values.currentHP);
            int defeated = 0;
            hero.Defeated += character => ++defeated;
            hero.combatFlags.invulnerable = false;
            hero.stats.SetHP(3);
            hero.AddStatusEffect<BurnEffect>(3, "");
            controller.RaisePartyTurnStarted();
            Assert.AreEqual(0, hero.stats.values.currentHP);
            Assert.AreEqual(1, defeated);
            Assert.AreEqual(0, hero.GetStatusEffectClassCount(), "the defeat ended every effect");
        }

        [Test]
        public void RegenerationHealsAtFullHPToo()
        {
            var heals = new List<int>();
            hero.Healed += heals.Add;
            hero.AddStatusEffect<RegenerationEffect>(2, "");
            controller.RaisePartyTurnStarted();
            hero.stats.SetHP(20);
            controller.RaisePartyTurnStarted();
            CollectionAssert.AreEqual(new[] {5, 5}, heals);
            Assert.AreEqual(25, hero.stats.values.currentHP);
            Assert.IsFalse(hero.HasStatusEffect(typeof(RegenerationEffect)));
        }

        [Test]
        public void FrozenEndsOnAnyDamageEvenNone()
        {
            hero.AddStatusEffect<FrozenEffect>(3, "");
            Assert.IsTrue(hero.combatFlags.impaired);
            Assert.IsNotNull(hero.GetCurrentTint());
            hero.TakeDamage(new DamageResult(0, false), false);
            Assert.IsFalse(hero.HasStatusEffect(typeof(FrozenEffect)));
            Assert.IsFalse(hero.combatFlags.impaired);
            Assert.IsNull(hero.GetCurrentTint(), "the pulse was popped");
        }

        [Test]
        public void FrozenForOneTurnEndsAtTheNextTurnStartForTwoAtThatTurnsEnd()
        {
            BattleCharacter other = MakeCharacter<BattleCharacter>("Other");
            hero.AddStatusEffect<FrozenEffect>(1, "");
            other.AddStatusEffect<FrozenEffect>(2, "");
            controller.RaisePartyTurnStarted();
            Assert.IsFalse(hero.HasStatusEffect(typeof(FrozenEffect)));
            Assert.IsTrue(other.HasStatusEffect(typeof(FrozenEffect)));
            controller.RaisePartyTurnEnded();
            Assert.IsFalse(other.HasStatusEffect(typeof(FrozenEffect)));
        }

        // Each row: what reaches the shielded host first; the shield takes it and is used up.
        [TestCase("attack")]
        [TestCase("tick")]
        [TestCase("harmful effect")]
        [TestCase("renewal")]
        public void ACounterShieldTakesOnlyTheFirstBlow(string first)
        {
            if (first == "tick" || first == "renewal")
                hero.AddStatusEffect<PoisonEffect>(3, "");
            hero.AddStatusEffect<CounterShieldEffect>(-1, "");
            switch (first)
            {
            case "attack":
                hero.ReceiveAttack(new DamageResult(10, false), null, null, false);
                Assert.AreEqual(30, hero.stats.values.currentHP);
                hero.ReceiveAttack(new DamageResult(10, false), null, null, false);
                Assert.AreEqual(20, hero.stats.values.currentHP, "the second attack lands");
                break;
            case "tick":
                controller.RaisePartyTurnStarted();
                Assert.AreEqual(30, hero.stats.values.currentHP);
                controller.RaisePartyTurnStarted();
                Assert.AreEqual(28, hero.stats.values.currentHP);
                break;
            case "harmful effect":
                hero.AddStatusEffect<StunEffect>(2, "");
                Assert.IsFalse(hero.HasStatusEffect(typeof(StunEffect)));
                Assert.IsFalse(hero.combatFlags.impaired, "its Apply was undone by its removal");
                break;
            case "renewal":
                hero.AddStatusEffect<PoisonEffect>(9, "");
                Assert.AreEqual(3, Held<PoisonEffect>(hero).GetTurns(), "the count is put back");
                break;
            }
            Assert.IsFalse(hero.HasStatusEffect(typeof(CounterShieldEffect)));
        }

        [Test]
        public void ABlockedAttackWithAnActionIsStruckBack()
        {
            BattleCharacter enemy = MakeCharacter<BattleCharacter>("Enemy", true);
            hero.AddStatusEffect<CounterShieldEffect>(-1, "");
            Ability strike = ScriptableObject.CreateInstance<Ability>();
            hero.ReceiveAttack(new DamageResult(10, false), new List<BattleCharacter> {enemy}, strike, true);
            Object.DestroyImmediate(strike);
            Assert.AreEqual(30, hero.stats.values.currentHP);
            Assert.Less(enemy.stats.values.currentHP, 30);
        }

        [Test]
        public void UnderAWardAHarmfulEffectAppliesAndIsRemovedAtOnce()
        {
            var seen = new List<string>();
            hero.StatusEffectAdded += effect => seen.Add("added " + effect.GetType().Name);
            hero.StatusEffectRemoved += effect => seen.Add("removed " + effect.GetType().Name);
            hero.AddStatusEffect<NegativeWardEffect>(-1, "");
            hero.AddStatusEffect<AttackDownEffect>(3, "");
            hero.AddStatusEffect<AttackUpEffect>(3, "");
            CollectionAssert.AreEqual(new[] {"added NegativeWardEffect", "added AttackDownEffect", "removed AttackDownEffect",
                                             "added AttackUpEffect"},
                                      seen);
            Assert.AreEqual(1.25f, hero.stats.GetAttackMultiplier(), kTolerance);
            Assert.IsTrue(hero.HasStatusEffect(typeof(NegativeWardEffect)));
        }

        [Test]
        public void KnockedAwayKeepsCountingWhileTheOthersArePaused()
        {
            hero.AddStatusEffect<PoisonEffect>(3, "");
            hero.AddStatusEffect<KnockedAwayEffect>(2, "");
            Assert.IsFalse(hero.combatFlags.active);
            Assert.IsFalse(hero.IsTargetable(), "no blow picks a member thrown off the field");
            Step(6);
            Assert.IsFalse(hero.animation.gameObject.activeSelf, "gone once the flight landed");
            Turns(2);
            Assert.IsFalse(hero.HasStatusEffect(typeof(KnockedAwayEffect)));
            Assert.AreEqual(3, Held<PoisonEffect>(hero).GetTurns(), "poison stood still");
            Assert.AreEqual(30, hero.stats.values.currentHP);
            Assert.IsTrue(hero.combatFlags.active);
            Assert.IsTrue(hero.IsTargetable(), "back on the field, a target again");
            Assert.IsTrue(hero.animation.gameObject.activeSelf);
            Turns(1);
            Assert.AreEqual(2, Held<PoisonEffect>(hero).GetTurns(), "counting again");
        }

        [Test]
        public void BlownAwayHidesTheTargetMarkerAndDefeatsTheHostWhenItLands()
        {
            BattleCharacter enemy = MakeCharacter<BattleCharacter>("Enemy", true);
            TargetMarker marker = enemy.gameObject.AddComponent<TargetMarker>();
            marker.picture = Make("Marker Picture", enemy.transform);
            marker.Show();
            int defeated = 0;
            enemy.Defeated += character => ++defeated;
            Vector3 home = enemy.transform.position;
            enemy.AddStatusEffect<BlownAwayEffect>(-1, "");
            Assert.IsFalse(marker.marking);
            Assert.IsTrue(marker.IsHiding());
            Assert.IsFalse(enemy.combatFlags.active);
            Step(6);
            Assert.AreEqual(1, defeated);
            Assert.AreEqual(home, enemy.transform.position, "put back home");
            Assert.IsFalse(enemy.HasStatusEffect(typeof(BlownAwayEffect)), "the defeat ended it");
            Assert.IsTrue(enemy.combatFlags.active);
            Step(Mathf.CeilToInt(TargetMarker.kHideSeconds / kFrame));
            Assert.IsFalse(marker.picture.activeSelf, "the hide took the picture away");
        }

        // The shield's picture is a status overlay: on its host while the shield holds, off while the host
        // acts, and back in the pool once when the shield is used up (its removal follows at once).
        [Test]
        public void TheShieldPictureAppearsOnItsHostAndGoesBackToThePoolOnce()
        {
            GameObject prefab = Make(CounterShieldEffect.kOverlayPrefab);
            prefab.SetActive(false);
            StatusOverlay made = prefab.AddComponent<StatusOverlay>();
            made.frontAnimation = Make("Front", prefab.transform).AddComponent<TimelineAnimation.CharacterAnimationController>();
            pool.Preload(prefab, 1);
            hero.AddStatusEffect<CounterShieldEffect>(-1, "");
            StatusOverlay overlay = Held<CounterShieldEffect>(hero).shieldVisual;
            Assert.IsNotNull(overlay);
            Assert.IsTrue(overlay.gameObject.activeSelf);
            Assert.IsTrue(overlay.frontAnimation.gameObject.activeSelf, "shown");
            Assert.AreSame(hero, overlay.GetHost());
            hero.RaiseActionStarting(null);
            Step(1);
            Assert.IsFalse(overlay.frontAnimation.gameObject.activeSelf, "faded while the host acts");
            Assert.AreSame(hero, overlay.GetHost());
            hero.RaiseActionEnded(null);
            Step(1);
            Assert.IsTrue(overlay.frontAnimation.gameObject.activeSelf, "back when it is done");
            LogCapture.Start();
            hero.TakeDamage(new DamageResult(5, false), false);
            Step(2);
            string log = LogCapture.Stop();
            Assert.IsNull(overlay.GetHost());
            Assert.IsFalse(overlay.gameObject.activeSelf, "back in the pool");
            Assert.IsFalse(hero.HasStatusEffect(typeof(CounterShieldEffect)));
            StringAssert.DoesNotContain("given back twice", log, "the used-up and the removal dismissal are one");
        }

        // The plain shield takes the first damage and breaks, or ends when it is removed; either way its
        // picture goes back to the pool.
        [TestCase(true)]
        [TestCase(false)]
        public void AShieldTakesTheFirstDamageAndItsPictureLeavesWithIt(bool hit)
        {
            GameObject prefab = Make(ShieldEffect.kOverlayPrefab);
            prefab.SetActive(false);
            StatusOverlay made = prefab.AddComponent<StatusOverlay>();
            made.frontAnimation = Make("Front", prefab.transform).AddComponent<TimelineAnimation.CharacterAnimationController>();
            pool.Preload(prefab, 1);
            hero.AddStatusEffect<ShieldEffect>(-1, "");
            StatusOverlay overlay = Held<ShieldEffect>(hero).overlay;
            Assert.IsNotNull(overlay);
            Assert.IsTrue(overlay.frontAnimation.gameObject.activeSelf, "shown");
            Assert.AreSame(hero, overlay.GetHost());
            Assert.IsFalse(Held<ShieldEffect>(hero).IsNegative(), "a cleanse leaves it");
            if (hit)
            {
                hero.TakeDamage(new DamageResult(5, false), false);
                Assert.AreEqual(30, hero.stats.values.currentHP, "the shield took it");
            }
            else
            {
                Held<ShieldEffect>(hero).Remove();
            }
            Step(2);
            Assert.IsFalse(hero.HasStatusEffect(typeof(ShieldEffect)));
            Assert.IsNull(overlay.GetHost());
            Assert.IsFalse(overlay.gameObject.activeSelf, "back in the pool");
            hero.TakeDamage(new DamageResult(5, false), false);
            Assert.AreEqual(25, hero.stats.values.currentHP, "the next damage lands");
        }

        [TestCase(true, 30)]
        [TestCase(false, 0)]
        public void InstantDefeatSparesOnlyAHostThatKeepsItsBody(bool keepsBody, int hpAfter)
        {
            hero.combatFlags.keepsBody = keepsBody;
            hero.AddStatusEffect<InstantDefeatEffect>(1, "");
            Assert.AreEqual(hpAfter, hero.stats.values.currentHP);
            Assert.IsTrue(hero.HasStatusEffect(typeof(InstantDefeatEffect)), "its status shows");
        }

        [Test]
        public void BurningTouchSetsEveryTargetItHitsBurningAndKeepsItsOwnIcon()
        {
            BattleCharacter enemy = MakeCharacter<BattleCharacter>("Enemy", true);
            hero.AddStatusEffect<BurningTouchEffect>(3, "Other");
            Assert.AreEqual(EffectLook.kBurningTouchIcon, Held<BurningTouchEffect>(hero).GetIconName());
            enemy.ReceiveAttack(new DamageResult(1, false), new List<BattleCharacter> {hero}, null, false);
            Assert.AreEqual(settings.burningTouchTurns, Held<BurnEffect>(enemy).GetTurns());
        }

        [Test]
        public void NewEffectsGetTheirMendedChances()
        {
            hero.AddStatusEffect<AttackUpEffect>(1, "");
            Assert.AreEqual(0.25f, Held<AttackUpEffect>(hero).guardBreakChance);
            GemBC gem = MakeCharacter<GemBC>("Gem");
            gem.AddStatusEffect<AutoRestoreEffect>(-1, "");
            Assert.AreEqual(25, Held<AutoRestoreEffect>(gem).restoreChance);
        }

        // A badge may give it to a member who is no gem: there it can restore nothing, and it goes at the first
        // turn instead of staying to fail each roll.
        [Test]
        public void AutoRestoreOnAHostThatIsNoGemGoesAtItsFirstTurn()
        {
            hero.AddStatusEffect<AutoRestoreEffect>(-1, "");
            Held<AutoRestoreEffect>(hero).restoreChance = 100;
            hero.stats.SetHP(0);
            hero.combatFlags.knockedOut = true;
            Turns(1);
            Assert.IsFalse(hero.HasStatusEffect(typeof(AutoRestoreEffect)));
            Assert.IsTrue(hero.combatFlags.knockedOut, "still down");
            Assert.AreEqual(0, hero.stats.values.currentHP);
        }

        [Test]
        public void AutoRestoreBringsABrokenGemBackWithOneHP()
        {
            GemBC gem = MakeCharacter<GemBC>("Gem");
            gem.AddStatusEffect<AutoRestoreEffect>(-1, "");
            Held<AutoRestoreEffect>(gem).restoreChance = 100;
            controller.RaisePartyTurnStarted();
            Assert.IsTrue(gem.HasStatusEffect(typeof(AutoRestoreEffect)), "a whole gem is left alone");
            int restoring = 0;
            gem.Restoring += g => ++restoring;
            gem.stats.SetHP(0);
            gem.combatFlags.knockedOut = true;
            gem.combatFlags.active = false;
            controller.RaisePartyTurnStarted();
            Assert.AreEqual(1, restoring);
            Assert.AreEqual(1, gem.stats.values.currentHP);
            Assert.IsFalse(gem.combatFlags.knockedOut);
            Assert.IsTrue(gem.combatFlags.active);
            Assert.IsFalse(gem.HasStatusEffect(typeof(AutoRestoreEffect)));
        }
    }
}
