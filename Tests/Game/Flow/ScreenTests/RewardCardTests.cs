using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    public class RewardCardTests : ScreenFixture
    {
        const string kClip = "CardPick";
        TestLanguages languages;
        LevelUpPanel panel;
        PlayerCharacter member;

        [SetUp]
        public void MakePanelAndMember()
        {
            languages = new TestLanguages(RewardCard.kRewardTable, RewardCard.kBattleTable);
            foreach (string code in new[] { "EN", "AR" })
            {
                languages.Table(code, RewardCard.kRewardTable, RewardCard.kPrefix1Key, "New", "fire", "Fire",
                                "fire_text", "Burns", "shield", "Shield", RewardCard.kDescribedBadgeKeys[0], "Adds a slot",
                                "other_text", "Something");
                languages.Table(code, RewardCard.kBattleTable, "stat_attack", "Attack");
            }
            languages.Install();

            GameObject memberObject = Make("Hero");
            memberObject.SetActive(false);
            member = memberObject.AddComponent<PlayerCharacter>();
            member.character = Character.Hero;
            member.combatant = memberObject.AddComponent<BattleCharacter>();
            member.combatant.stats = memberObject.AddComponent<CharacterStats>();
            member.characterLevel = memberObject.AddComponent<CharacterLevel>();
            member.characterLevel.table = Keep(ScriptableObject.CreateInstance<LevelTable>());
            memberObject.SetActive(true);
            member.combatant.stats.values.attack = 5;

            GameObject root = Make("Level Up");
            root.SetActive(false);
            panel = root.AddComponent<LevelUpPanel>();
            panel.card1 = MakeCard("Card 1", root.transform);
            panel.card2 = MakeCard("Card 2", root.transform);
            panel.card3 = MakeCard("Card 3", root.transform);
            root.SetActive(true);
        }

        [TearDown]
        public void RestoreTexts() { TestLanguages.Restore(); }

        RewardCard MakeCard(string name, Transform parent)
        {
            GameObject root = Make(name, parent);
            root.AddComponent<sp2dUIItem>();
            RewardCard card = root.AddComponent<RewardCard>();
            card.animationComponent = root.AddComponent<Animation>();
            foreach (string clip in new[] { kClip, RewardCard.kIdleClip })
            {
                var made = new AnimationClip();
                made.SetCurve("", typeof(Transform), "m_LocalPosition.z", AnimationCurve.Linear(0f, 0f, 1f, 0f));
                card.animationComponent.AddClip(made, clip);
            }
            card.clipName = kClip;
            card.titleText = Make("Title", root.transform).AddComponent<sp2dTextMesh>();
            card.detailText = Make("Detail", root.transform).AddComponent<sp2dTextMesh>();
            card.statNameText = Make("Stat", root.transform).AddComponent<sp2dTextMesh>();
            card.amountText = Make("Amount", root.transform).AddComponent<sp2dTextMesh>();
            card.icon = MakeSprite(name + " icon", "fire_icon", RewardCard.StatIconOf(CharacterStatsType.Attack));
            card.secondIcon = MakeSprite(name + " badge", "shield_icon");
            return card;
        }

        // The three rewards of level 1, offered in a random order; the card showing each.
        Dictionary<LevelUpRewardType, RewardCard> Present(params LevelUpReward[] rewards)
        {
            member.characterLevel.table.levels[0].rewards = new List<LevelUpReward>(rewards);
            panel.StartCoroutine(panel.Present(member));
            var cards = new Dictionary<LevelUpRewardType, RewardCard>();
            foreach (RewardCard card in panel.GetCards())
                if (card.GetReward() != null)
                    cards[card.GetReward().type] = card;
            return cards;
        }

        static LevelUpReward Stat(int id, LevelUpRewardType type)
        {
            return new LevelUpReward(id) { type = type, statKind = CharacterStatsType.Attack, amount = 2 };
        }

        LevelUpReward Ability(int id)
        {
            var ability = Keep(ScriptableObject.CreateInstance<Ability>());
            ability.title = "fire";
            ability.descriptionKey = "fire_text";
            ability.iconName = "fire_icon";
            return new LevelUpReward(id) { type = LevelUpRewardType.LearnAbility, ability = ability };
        }

        LevelUpReward BadgeReward(int id, string descriptionKey)
        {
            Badge badge = MakeItem<Badge>("Shield", 40 + id);
            badge.title = "shield";
            badge.iconName = "shield_icon";
            badge.descriptionKey = descriptionKey;
            return new LevelUpReward(id) { type = LevelUpRewardType.Item, item = badge };
        }

        [Test]
        public void AStatCardShowsTheRaisedValueInGreenOnceItsClipPlayedAThirdOfASecond()
        {
            var cards = Present(Stat(1, LevelUpRewardType.StatBonus), Ability(2), BadgeReward(3, "other_text"));
            RewardCard stat = cards[LevelUpRewardType.StatBonus];
            Assert.AreEqual("Attack: 5", stat.detailText.GetText());
            Assert.AreEqual("+2", stat.amountText.GetText());
            Tap(stat.item);
            Assert.IsTrue(stat.IsShowingDetail());
            foreach (RewardCard card in panel.GetCards())
                Assert.IsFalse(card.item.enabled, "one choice only");
            Wait(0.3f);
            Assert.AreNotEqual(Color.green, stat.detailText.GetColor());
            Wait(0.1f);
            Assert.AreEqual(Color.green, stat.detailText.GetColor());
            Assert.AreEqual("Attack: 7", stat.detailText.GetText());
        }

        [TestCase(LevelUpRewardType.StatBoost, true)]
        [TestCase(LevelUpRewardType.LearnAbility, false)]
        [TestCase(LevelUpRewardType.Item, false)]
        public void OnlyStatRewardsStartTheDetail(LevelUpRewardType type, bool detail)
        {
            var cards = Present(Stat(1, LevelUpRewardType.StatBoost), Ability(2), BadgeReward(3, "other_text"));
            Tap(cards[type].item);
            Assert.AreEqual(detail, cards[type].IsShowingDetail());
        }

        [Test]
        public void APressDraggedOffRestoresTheIdleClipWithoutChoosing()
        {
            var cards = Present(Stat(1, LevelUpRewardType.StatBonus));
            RewardCard card = cards[LevelUpRewardType.StatBonus];
            var chosen = new List<LevelUpReward>();
            card.Chosen += chosen.Add;
            card.item.Press(new sp2dUITouch());
            Assert.IsTrue(card.animationComponent.IsPlaying(kClip));
            Assert.AreEqual(0f, card.animationComponent[kClip].speed, "held on its first frame");
            card.item.CancelPress();
            Assert.IsTrue(card.animationComponent.IsPlaying(RewardCard.kIdleClip));
            Assert.IsEmpty(chosen);
            Assert.IsFalse(card.chosen);
        }

        [Test]
        public void ALoneRewardSitsOnTheMiddleCard()
        {
            Present(Stat(1, LevelUpRewardType.StatBonus));
            Assert.IsFalse(panel.card1.gameObject.activeSelf);
            Assert.IsTrue(panel.card2.gameObject.activeSelf);
            Assert.AreEqual(1, panel.card2.GetReward().id);
            Assert.IsFalse(panel.card3.gameObject.activeSelf);
        }

        [Test]
        public void AtMostThreeCardsAndTakenRewardsAreNotOfferedAgain()
        {
            member.characterLevel.progress.taken.Add(2);
            Present(Stat(1, LevelUpRewardType.StatBonus), Stat(2, LevelUpRewardType.StatBonus),
                    Stat(3, LevelUpRewardType.StatBonus), Stat(4, LevelUpRewardType.StatBonus),
                    Stat(5, LevelUpRewardType.StatBonus));
            var offered = new List<int>();
            foreach (RewardCard card in panel.GetCards())
                if (card.gameObject.activeSelf)
                    offered.Add(card.GetReward().id);
            Assert.AreEqual(3, offered.Count);
            CollectionAssert.DoesNotContain(offered, 2);
            CollectionAssert.AllItemsAreUnique(offered);
        }

        [Test]
        public void ALevelWithoutRewardsIsTakenAtOnceAndThePanelCloses()
        {
            int counter = member.characterLevel.progress.rewardCounter;
            Present(new LevelUpReward(1) { type = LevelUpRewardType.StatBonus, automatic = true });
            foreach (RewardCard card in panel.GetCards())
                Assert.IsFalse(card.gameObject.activeSelf);
            Assert.AreEqual(counter + 1, member.characterLevel.progress.rewardCounter);
            Frames.Run(Mathf.CeilToInt(LevelUpPanel.kCloseDelay / 0.05f) + 2, 0.05f);
            Assert.IsFalse(panel.gameObject.activeSelf, "nothing to choose: the panel does not wait for a card");
            Assert.IsFalse(panel.shown);
        }

        [TestCase("other_text", false)]
        [TestCase("badge_description_slot", true)]
        public void ABadgeShowsItsDescriptionOnlyForTheTwoDescribedKeys(string key, bool described)
        {
            RewardCard card = Present(BadgeReward(1, key))[LevelUpRewardType.Item];
            Assert.IsTrue(card.secondIcon.gameObject.activeSelf);
            Assert.IsFalse(card.icon.gameObject.activeSelf);
            Assert.AreEqual("Shield", card.titleText.GetText());
            Assert.AreEqual(described, card.detailText.gameObject.activeSelf);
        }

        [TestCase("en", false)]
        [TestCase("ar", true)]
        public void AnAbilityTitleReadsPrefixThenNameOrTheOtherWayInArabic(string language, bool nameFirst)
        {
            Language.SwitchLanguage(language);
            string prefix = Language.GetText(RewardCard.kPrefix1Key, RewardCard.kRewardTable);
            string name = Language.GetText("fire", RewardCard.kRewardTable);
            RewardCard card = Present(Ability(1))[LevelUpRewardType.LearnAbility];
            Assert.AreEqual(nameFirst ? name + " " + prefix : prefix + " " + name, card.titleText.GetText());
            Assert.IsTrue(card.icon.gameObject.activeSelf);
            Assert.AreEqual(Language.GetText("fire_text", RewardCard.kRewardTable), card.detailText.GetText());
        }
    }
}
