using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The battle data of the sample's battle scene, as the scene builder wrote it and the engine loads it.
    [TestFixture]
    public class LoadedDataTests
    {
        BattleSettings settings;
        ItemTable items;
        LevelTable levels;
        LevelRegistry registry;
        // The live assets right after each load: waking sets them.
        Object liveSettings, liveItems, liveRegistry;

        [TestFixtureSetUp]
        public void LoadTheData()
        {
            settings = Resources.Load("Battle/BattleSettings") as BattleSettings;
            liveSettings = BattleSettings.Instance;
            items = Resources.Load("Battle/ItemTable") as ItemTable;
            liveItems = ItemTable.Instance;
            levels = Resources.Load("Battle/HeroLevels") as LevelTable;
            registry = Resources.Load("Battle/LevelRegistry") as LevelRegistry;
            liveRegistry = LevelRegistry.Instance;
        }

        [Test]
        public void WakingMakesEachAssetTheLiveOne()
        {
            Assert.IsNotNull(settings);
            Assert.AreSame(settings, liveSettings);
            Assert.IsNotNull(items);
            Assert.AreSame(items, liveItems);
            Assert.IsNotNull(registry);
            Assert.AreSame(registry, liveRegistry);
        }

        [Test]
        public void TheSettingsComeBackFieldForField()
        {
            Assert.AreEqual(5, settings.poisonDamage);
            Assert.IsTrue(settings.poisonDamageIsPercent);
            Assert.AreEqual(10, settings.regenAmount);
            Assert.IsTrue(settings.regenAmountIsPercent);
            Assert.AreEqual(4, settings.burnDamage, "a field the data leaves keeps the asset's default");
            Assert.IsFalse(settings.burnDamageIsPercent);
            Assert.AreEqual("StrikeCue", settings.strikeCueSound);
            Assert.AreEqual(1.0f, settings.critUpDelta);
            Assert.AreEqual(-0.449f, settings.strikeCueLead);
            Assert.AreEqual(2, BattleSettings.PerTurnAmount(settings.poisonDamage, settings.poisonDamageIsPercent, 30));
        }

        [Test]
        public void TheItemTableResolvesIdsAndNumbersItsBadges()
        {
            Assert.AreEqual(5, items.items.Count);
            CollectionAssert.AreEqual(new[] { 1, 2, 20, 21, 22 }, items.ids, "10 to 14 are the door-arm keys");
            var potion = (ItemDescriptor)items.GetItem(1);
            Assert.AreEqual("Potion", potion.title);
            Assert.AreEqual("icon_potion", ((IAction)potion).IconName);
            Assert.AreEqual(1, ((IAction)items.GetItem(2)).PartyPointCost);
            Assert.AreEqual(3, items.GetBadgeCount());
            Assert.AreEqual(2, items.GetListedBadgeCount());
            var sturdy = (Badge)items.FindByTitle("Sturdy");
            var keen = (Badge)items.FindByTitle("Keen");
            var secret = (Badge)items.GetItem(22);
            Assert.AreEqual(0, keen.GetCatalogueIndex(), "equal sort orders go by title");
            Assert.AreEqual(1, sturdy.GetCatalogueIndex());
            Assert.IsFalse(secret.listed);
            Assert.AreEqual(2, items.CountOfType(typeof(ItemDescriptor), false));
        }

        [Test]
        public void BadgeEffectsComeBackFieldForField()
        {
            var keen = (Badge)items.GetItem(21);
            Assert.AreEqual(2, keen.effects.Count);
            BadgeEffect factors = keen.effects[0];
            Assert.AreEqual(BadgeEffectType.AttackFactorVs, factors.type);
            CollectionAssert.AreEqual(new[] { CharacterColor.Red, CharacterColor.Blue }, factors.colours);
            CollectionAssert.AreEqual(new[] { 25, -10 }, factors.percents);
            BadgeEffect poison = keen.effects[1];
            Assert.AreEqual(BadgeEffectCondition.TargetHit, poison.condition);
            Assert.IsTrue(poison.onTarget);
            Assert.AreEqual("PoisonEffect", poison.statusEffect);
            Assert.AreEqual(2, poison.value);
            Assert.AreEqual(50, poison.percent);
            BadgeEffect defense = ((Badge)items.GetItem(20)).effects[0];
            Assert.AreEqual(CharacterStatsType.Defense, defense.statKind);
            Assert.AreEqual(20, defense.value);
        }

        [Test]
        public void TheLevelTableComesBackWithItsRewards()
        {
            Assert.IsNotNull(levels);
            Assert.AreEqual(3, levels.levels.Count);
            Assert.AreEqual(52, levels.GetLevel(3).xpStart);
            Assert.AreEqual(CharacterStatGrowth.High, levels.hpGrowth);
            Assert.AreEqual(CharacterStatGrowth.Low, levels.attackGrowth);
            Assert.AreEqual(1.5f, levels.xpExponent);
            Assert.AreEqual(1, levels.LevelForXP(28));
            Assert.AreEqual(2, levels.LevelForXP(29));
            Assert.AreEqual(3, levels.LevelForXP(52));
            LevelUpReward bonus = levels.FindRewardById(1);
            Assert.AreEqual(LevelUpRewardType.StatBonus, bonus.type);
            Assert.AreEqual(CharacterStatsType.Attack, bonus.statKind);
            Assert.IsTrue(bonus.automatic);
            LevelUpReward learn = levels.FindRewardById(2);
            Assert.AreEqual("Flurry", learn.ability.title);
            Assert.AreEqual(2, learn.ability.PartyPointCost);
            Assert.AreEqual(1, learn.ability.upgrades[0].tier);
            Assert.AreEqual(LevelUpRewardType.StatBoost, levels.FindRewardById(3).type);
            LevelUpReward potions = levels.FindRewardById(4);
            Assert.AreSame(items.GetItem(1), potions.item);
            Assert.AreEqual(2, potions.count);
            CollectionAssert.AreEqual(new[] { "potion_pair" }, levels.extraRewardKeys);
            CollectionAssert.AreEqual(new[] { learn }, levels.CollectRewards(LevelUpRewardType.LearnAbility, false));
        }

        [Test]
        public void TheRegistryKnowsTheMeadow()
        {
            Level meadow = registry.Get("meadow");
            Assert.IsNotNull(meadow);
            Assert.AreEqual(LevelChapter.ChapterOne, meadow.chapter);
            CollectionAssert.AreEqual(new[] { "chest", "shrine" }, meadow.goalNames);
            Assert.AreEqual(3, meadow.GetTallyC());
            Assert.AreEqual(2, meadow.GetTallyBD());
        }
    }
}
