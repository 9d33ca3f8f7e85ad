using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class BadgeTests : CharacterFixture
    {
        BattleCharacter hero;
        BattleCharacter enemy;
        CharacterBadges badges;
        readonly List<Badge> made = new List<Badge>();

        [SetUp]
        public void MakeWearer()
        {
            BattlePlayState.isPlaying = () => true;
            hero = MakeCharacter("Hero");
            enemy = MakeCharacter("Enemy", true);
            badges = hero.gameObject.AddComponent<CharacterBadges>();
            badges.slotCount = 2;
            badges.ResetSlots();
        }

        [TearDown]
        public void DropBadges()
        {
            BattlePlayState.Reset();
            foreach (Badge badge in made)
                if (badge)
                    Object.DestroyImmediate(badge);
            made.Clear();
        }

        Badge NewBadge(params BadgeEffect[] effects)
        {
            Badge badge = ScriptableObject.CreateInstance<Badge>();
            badge.id = 100 + made.Count;
            badge.effects = new List<BadgeEffect>(effects);
            made.Add(badge);
            return badge;
        }

        static BadgeEffect Multiplier(CharacterStatsType kind, int percentChange, BadgeEffectCondition condition,
                                      int chance = 100)
        {
            return new BadgeEffect { type = BadgeEffectType.StatMultiplier, statKind = kind, value = percentChange,
                                     condition = condition, percent = chance };
        }

        void HitHero(bool blocked = false)
        {
            hero.ReceiveAttack(new DamageResult(1, false), new List<BattleCharacter> { enemy }, null, blocked);
        }

        [Test]
        public void TwoAttackReceivedEffectsSubscribeOnceAndRollTheirOwnChances()
        {
            var rolled = Multiplier(CharacterStatsType.Attack, 10, BadgeEffectCondition.AttackReceived);
            var never = Multiplier(CharacterStatsType.Defense, 10, BadgeEffectCondition.AttackReceived, 0);
            badges.Equip(0, NewBadge(rolled, never));
            HitHero();
            Assert.AreEqual(1.1f, hero.stats.GetAttackMultiplier(), 1e-5f);
            Assert.AreEqual(1.0f, hero.stats.GetDefenseMultiplier(), 1e-5f);
        }

        [TestCase(100, 1.5f)]
        [TestCase(0, 1.0f)]
        public void ChanceOneHundredAlwaysActsAndZeroNever(int chance, float after)
        {
            var effect = Multiplier(CharacterStatsType.Attack, 10, BadgeEffectCondition.AttackReceived, chance);
            badges.Equip(0, NewBadge(effect));
            for (int i = 0; i < 5; i++)
                HitHero();
            Assert.AreEqual(after, hero.stats.GetAttackMultiplier(), 1e-5f);
        }

        [TestCase(false, 30, 1.0f)]
        [TestCase(true, 30, 1.1f)]
        [TestCase(true, 1, 1.0f)]
        public void ACriticalOnlyHitEffectActsOnCriticalHitsThatLeaveTheTargetStanding(bool critical, int targetHP,
                                                                                      float after)
        {
            var effect = Multiplier(CharacterStatsType.Attack, 10, BadgeEffectCondition.TargetHit);
            effect.criticalOnly = true;
            badges.Equip(0, NewBadge(effect));
            enemy.stats.SetHP(targetHP);
            enemy.ReceiveAttack(new DamageResult(5, critical), new List<BattleCharacter> { hero }, null, false);
            Assert.AreEqual(after, hero.stats.GetAttackMultiplier(), 1e-5f);
        }

        [Test]
        public void UnequippingAPermanentAttackBadgeTakesItsTwentyPercentBack()
        {
            badges.Equip(1, NewBadge(Multiplier(CharacterStatsType.Attack, 20, BadgeEffectCondition.Permanent)));
            Assert.AreEqual(1.2f, hero.stats.GetAttackMultiplier(), 1e-5f);
            Assert.AreEqual(made[0].id, badges.data.badgeIds[1]);
            badges.Unequip(1);
            Assert.AreEqual(1.0f, hero.stats.GetAttackMultiplier(), 1e-5f);
            Assert.AreEqual(-1, badges.data.badgeIds[1]);
            Assert.IsNull(hero.GetComponent<CharacterBadge>());
        }

        [Test]
        public void ATriggeredEffectIsTakenBackAsOftenAsItActed()
        {
            badges.Equip(0, NewBadge(Multiplier(CharacterStatsType.Attack, 10, BadgeEffectCondition.AttackReceived),
                                     Multiplier(CharacterStatsType.Defense, 10, BadgeEffectCondition.AttackBlocked)));
            HitHero();
            HitHero();
            HitHero();
            Assert.AreEqual(1.3f, hero.stats.GetAttackMultiplier(), 1e-5f);
            Assert.AreEqual(1.0f, hero.stats.GetDefenseMultiplier(), 1e-5f, "no block, no defense");
            badges.Unequip(0);
            Assert.AreEqual(1.0f, hero.stats.GetAttackMultiplier(), 1e-5f);
            Assert.AreEqual(1.0f, hero.stats.GetDefenseMultiplier(), 1e-5f);
        }

        [Test]
        public void PermanentEffectsHoldAcrossTheStatsBattleReset()
        {
            badges.Equip(0, NewBadge(Multiplier(CharacterStatsType.Attack, 20, BadgeEffectCondition.Permanent),
                                     Multiplier(CharacterStatsType.Defense, 10, BadgeEffectCondition.AttackReceived)));
            HitHero();
            hero.stats.ResetForBattle();
            Assert.AreEqual(1.2f, hero.stats.GetAttackMultiplier(), 1e-5f);
            Assert.AreEqual(1.0f, hero.stats.GetDefenseMultiplier(), 1e-5f);
            badges.Unequip(0);
            Assert.AreEqual(1.0f, hero.stats.GetAttackMultiplier(), 1e-5f);
            Assert.AreEqual(1.0f, hero.stats.GetDefenseMultiplier(), 1e-5f, "the wiped trigger is not taken back");
        }

        [TestCase("Idle", 1)]
        [TestCase("Hurt", 0)]
        public void AHealBadgeRestartsTheIdleOfAWearerStandingInIt(string playing, int restarts)
        {
            foreach (string clip in new[] {"Idle", "Hurt"})
                hero.animation.AddClip(Make(clip, hero.animation.transform).AddComponent<CharacterAnimation>());
            hero.animation.BuildClipTable();
            hero.animation.Play(playing, true, true, false);
            int started = 0;
            hero.animation.ClipStarted += shown => ++started;
            hero.stats.SetHP(50);
            badges.Equip(0, NewBadge(new BadgeEffect {type = BadgeEffectType.Heal, value = 5,
                                                      condition = BadgeEffectCondition.Permanent}));
            Assert.AreEqual(55, hero.stats.values.currentHP);
            Assert.AreEqual(restarts, started);
            Assert.AreEqual(playing, hero.animation.CurrentClip.name);
        }

        [Test]
        public void UnequippingAnEmptySlotStillTellsTheListeners()
        {
            var told = new List<int>();
            badges.BadgeUnequipped += (slot, badge) => {
                Assert.IsNull(badge);
                told.Add(slot);
            };
            badges.Unequip(1);
            badges.Unequip(2);
            CollectionAssert.AreEqual(new[] { 1 }, told);
        }

        [Test]
        public void ASlotAddedAfterLoadingLengthensTheSavedListItself()
        {
            var saved = new CharacterBadgesData { badgeIds = new List<int> { -1 } };
            badges.LoadBadges(saved);
            badges.AddSlot();
            CollectionAssert.AreEqual(new[] { -1, -1 }, saved.badgeIds);
            Assert.AreEqual(2, badges.slotCount);
            Assert.IsNull(badges.GetBadge(1));
        }
    }
}
