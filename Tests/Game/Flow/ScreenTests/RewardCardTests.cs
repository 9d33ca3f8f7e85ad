using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using TimelineAnimation;
using World;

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
            member.characterLevel.table.levels.Add(new LevelData { level = 2 });
            memberObject.SetActive(true);
            member.combatant.stats.values.attack = 5;

            GameObject root = Make("Level Up");
            root.SetActive(false);
            panel = root.AddComponent<LevelUpPanel>();
            panel.card1 = MakeCard("Card 1", root.transform);
            panel.card2 = MakeCard("Card 2", root.transform);
            panel.card3 = MakeCard("Card 3", root.transform);
            for (int i = 1; i <= 3; ++i)
                panel.markers.Add(Make("Marker " + i, root.transform).transform);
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

        // The rewards of level 2, the member's first level-up, each offered with its level unless it is
        // shown alone; the card showing each.
        Dictionary<LevelUpRewardType, RewardCard> Present(params LevelUpReward[] rewards)
        {
            foreach (LevelUpReward reward in rewards)
                reward.offered = !reward.shownAlone;
            return PresentAsTheyAre(rewards);
        }

        Dictionary<LevelUpRewardType, RewardCard> PresentAsTheyAre(params LevelUpReward[] rewards)
        {
            member.characterLevel.table.levels[1].rewards = new List<LevelUpReward>(rewards);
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
        public void ThePanelShowsTheMembersPortraitBadgesAndTheLevelAfterTheBase()
        {
            panel.portraitSprite = MakeSprite("Portrait", "levelup_portrait", "levelup_portrait_hero");
            panel.badgeSprites.Add(MakeSprite("Badge 1", "levelup_badge", "levelup_badge_hero"));
            panel.badgeSprites.Add(MakeSprite("Badge 2", "levelup_badge", "levelup_badge_hero"));
            panel.levelText = Make("Level", panel.transform).AddComponent<sp2dTextMesh>();
            member.characterLevel.table.levelOffset = 10;
            Present(Stat(1, LevelUpRewardType.StatBonus));
            Assert.AreEqual("12", panel.levelText.GetText(), "the second level, after a base of 10");
            foreach (sp2dBaseSprite sprite in new[] { panel.portraitSprite, panel.badgeSprites[0], panel.badgeSprites[1] })
                Assert.AreEqual(1, sprite.GetSpriteId(), sprite.name + " shows the hero's sprite");
        }

        [Test]
        public void ARewardShownAloneFillsTheMiddleCardOnly()
        {
            LevelUpReward alone = Stat(1, LevelUpRewardType.StatBonus);
            alone.shownAlone = true;
            Present(Stat(2, LevelUpRewardType.StatBonus), alone);
            for (int i = 0; i < 3; ++i)
            {
                Assert.AreEqual(i == 1, panel.GetCards()[i].gameObject.activeSelf, "card " + i);
                Assert.AreEqual(i == 1, panel.markers[i].gameObject.activeSelf, "marker " + i);
            }
            Assert.AreSame(alone, panel.card2.GetReward());
            Assert.AreEqual(new Vector3(0, -38, -10), panel.card2.transform.localPosition);
            Assert.AreEqual(new Vector3(26, 181.13f, 0), panel.markers[1].localPosition);
        }

        // Offered rewards first, then the member's open ones (an upgrade only of a known ability), then the
        // next reward of a drawn category, skipping one whose pool is used up; never more than three.
        [TestCase(0, new[] { 1, 10, 31 })]
        [TestCase(1, new[] { 1, 2, 10 })]
        public void TheCardsTakeOfferedThenOpenThenCategoryRewards(int moreOffered, int[] expected)
        {
            LevelTable table = member.characterLevel.table;
            table.levels[0].rewards.Add(Stat(10, LevelUpRewardType.StatBonus));
            table.levels[0].rewards.Add(new LevelUpReward(11) { type = LevelUpRewardType.AbilityUpgrade,
                                                                ability = Keep(ScriptableObject.CreateInstance<Ability>()) });
            table.extraRewards1.Add(Stat(20, LevelUpRewardType.StatBoost));
            table.extraRewards2.Add(Stat(30, LevelUpRewardType.StatBoost));
            table.extraRewards2.Add(Stat(31, LevelUpRewardType.StatBoost));
            CharacterLevelData progress = member.characterLevel.progress;
            progress.available.AddRange(new[] { 11, 10 });
            progress.statBoostsTaken[0] = 1; // the first pool is used up
            progress.statBoostsTaken[1] = 1;
            var rewards = new List<LevelUpReward> { Stat(1, LevelUpRewardType.StatBonus) };
            for (int i = 0; i < moreOffered; ++i)
                rewards.Add(Stat(2 + i, LevelUpRewardType.StatBonus));
            foreach (int seed in new[] { 1, 2, 3, 4 })
            {
                Random.seed = seed;
                Present(rewards.ToArray());
                var shown = new List<int>();
                foreach (RewardCard card in panel.GetCards())
                    if (card.gameObject.activeSelf)
                        shown.Add(card.GetReward().id);
                CollectionAssert.AreEqual(expected, shown, "seed " + seed);
                Assert.AreEqual(new Vector3(37, -38, -10), panel.card2.transform.localPosition);
            }
        }

        [Test]
        public void ALevelWithoutRandomExtrasLeavesTheOtherCardsEmpty()
        {
            member.characterLevel.table.extraRewards1.Add(Stat(20, LevelUpRewardType.StatBoost));
            member.characterLevel.table.levels[1].rewardsFlag = false;
            Present(Stat(1, LevelUpRewardType.StatBonus));
            Assert.IsTrue(panel.card1.gameObject.activeSelf);
            Assert.IsFalse(panel.card2.gameObject.activeSelf);
            Assert.IsFalse(panel.card3.gameObject.activeSelf);
        }

        [Test]
        public void ALevelWithoutRewardsIsTakenAtOnceAndThePanelCloses()
        {
            int counter = member.characterLevel.progress.rewardCounter;
            PresentAsTheyAre(new LevelUpReward(1) { type = LevelUpRewardType.StatBonus });
            foreach (RewardCard card in panel.GetCards())
                Assert.IsFalse(card.gameObject.activeSelf);
            Assert.AreEqual(counter + 1, member.characterLevel.progress.rewardCounter);
            Assert.IsFalse(panel.done);
            Frames.Run(Mathf.CeilToInt(LevelUpPanel.kCloseDelay / 0.05f) + 2, 0.05f);
            Assert.IsTrue(panel.done, "nothing to choose: the panel does not wait for a card");
            Assert.IsFalse(panel.shown, "the presentation has ended");
        }

        // The member's figure from the pool: with or without a celebration clip.
        CompAnimationController PoolFigure(bool celebrates)
        {
            GameObject figure = Make("FigureHero");
            figure.SetActive(false);
            var animation = figure.AddComponent<CompAnimationController>();
            if (celebrates)
            {
                CompositeAnimation clip = Make("Celebration", figure.transform).AddComponent<CompositeAnimation>();
                animation.clips.Add(new CompClipEntry { animation = clip, name = LevelUpPanel.kCelebrationClip });
            }
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            poolObject.AddComponent<ObjectPool>().preloads.Add(new PoolPreloadEntry { prefab = figure, count = 1 });
            poolObject.SetActive(true);
            return animation;
        }

        // A figure that can celebrate closes the panel when its clip has run (an empty one here); one that
        // cannot waits a second. Either way the figure repeats its clips again and goes back to the pool.
        [TestCase(true)]
        [TestCase(false)]
        public void AfterTheChoiceTheFigureCelebratesAndThePanelCloses(bool celebrates)
        {
            PoolFigure(celebrates);
            RewardCard card = Present(Stat(1, LevelUpRewardType.StatBonus))[LevelUpRewardType.StatBonus];
            GameObject figure = panel.GetFigure();
            Assert.IsNotNull(figure, "the figure is out of the pool");
            CompAnimationController figureAnimation = figure.GetComponent<CompAnimationController>();
            Tap(card.item);
            Assert.IsFalse(figureAnimation.GetRepeat(), "the figure's clips stop repeating for the close");
            Frames.Run(3, 0.05f);
            Assert.AreEqual(celebrates, panel.done);
            Frames.Run(Mathf.CeilToInt(LevelUpPanel.kCloseDelay / 0.05f), 0.05f);
            Assert.IsTrue(panel.done);
            Assert.IsFalse(panel.shown);
            Assert.IsTrue(figureAnimation.GetRepeat());
            Assert.IsFalse(figure.activeSelf, "back in the pool");
            Assert.IsNull(panel.GetFigure());
        }

        // The way a learned ability reaches the next battle's ring: the chosen card teaches it, the member's
        // saved record holds it, and a member loaded from that record (the next level's start) knows it,
        // so its ring, which lists the member's abilities, shows it.
        [Test]
        public void AChosenAbilityIsLearnedSavedAndKnownAgainByTheMemberLoadedFromTheSave()
        {
            LevelUpReward spark = Ability(11);
            member.characterLevel.character = member.combatant; // as the member's start-up sets it
            RewardCard card = Present(spark)[LevelUpRewardType.LearnAbility];
            Tap(card.item);
            CollectionAssert.Contains(member.combatant.abilities, spark.ability);

            CharacterLevelData saved = SaveUtility.LoadCharacterRecord1(Character.Hero);
            Assert.IsNotNull(saved, "the choice saved the member");
            CollectionAssert.Contains(saved.taken, 11);
            GameObject nextObject = Make("Hero Next Level");
            nextObject.SetActive(false);
            var next = nextObject.AddComponent<BattleCharacter>();
            next.stats = nextObject.AddComponent<CharacterStats>();
            CharacterLevel nextLevel = nextObject.AddComponent<CharacterLevel>();
            nextLevel.table = member.characterLevel.table;
            nextLevel.character = next;
            nextObject.SetActive(true);
            Assert.IsFalse(next.abilities.Contains(spark.ability));
            nextLevel.LoadProgress(saved);
            CollectionAssert.Contains(next.abilities, spark.ability);
        }

        IEnumerator PresentAndNote(List<string> notes)
        {
            IEnumerator presenting = panel.Present(member);
            while (presenting.MoveNext())
                yield return presenting.Current;
            notes.Add("ended");
        }

        // As the battle's victory runs it: the presentation on another object, the panel switched off
        // before its close has run.
        [Test]
        public void APanelSwitchedOffBeforeItClosesEndsItsPresentation()
        {
            member.characterLevel.table.levels[1].rewards.Add(new LevelUpReward(1) { offered = true });
            var notes = new List<string>();
            sound.StartCoroutine(PresentAndNote(notes));
            Tap(panel.card1.item);
            panel.gameObject.SetActive(false);
            Frames.Run(2, 0.05f);
            Assert.IsFalse(panel.shown);
            CollectionAssert.AreEqual(new[] { "ended" }, notes, "the caller is not left waiting for a close that never comes");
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
