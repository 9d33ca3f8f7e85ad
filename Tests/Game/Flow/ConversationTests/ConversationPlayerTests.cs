using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class ConversationPlayerTests : ConversationFixture
    {
        ConversationPlayer player;

        [SetUp]
        public void StartPlayer() { player = MakePlayer(); }

        // Enough frames for a short line to type out.
        static void LetTheLineType() { Wait(0.2f); }

        [Test]
        public void AConversationWithoutLinesPlaysOnlyTheIntroAndOutro()
        {
            AddClip(player.stage, ConversationPlayer.kIntroClip, 0.2f);
            AddClip(player.stage, ConversationPlayer.kOutroClip, 0.2f);
            Running run = Start(player, player.Run(new Conversation { intro = true }));
            Assert.IsTrue(player.stage.gameObject.activeSelf);
            Assert.IsTrue(player.stage.IsPlaying(ConversationPlayer.kIntroClip));
            Wait(0.25f);
            Assert.IsTrue(player.stage.IsPlaying(ConversationPlayer.kOutroClip));
            Assert.IsFalse(run.done);
            Wait(0.25f);
            Assert.IsTrue(run.done);
            Assert.IsFalse(player.stage.gameObject.activeSelf);
            Assert.AreEqual(3, player.freeBalloons.Count, "no balloon was taken");
            Assert.IsFalse(player.leftPortrait.gameObject.activeSelf);
        }

        [Test]
        public void AThirdLineSendsTheFirstBalloonOutAndShrinksAndRaisesTheSecond()
        {
            Running run = Start(player, player.Run(Lines(Speech("1", "one"), Speech("2", "two"), Speech("3", "three"))));
            LetTheLineType();
            TapScreen();
            LetTheLineType();
            Assert.AreEqual(2, player.shownBalloons.Count);
            SpeechBalloon first = player.shownBalloons[1], second = player.shownBalloons[0];
            Vector3 before = second.transform.localPosition;
            Assert.AreEqual(Vector3.one, second.transform.localScale);
            TapScreen();
            Frames.Run(1, kFrame);
            SpeechBalloon third = FindShownBalloonOtherThan(first, second);
            Wait(0.45f);
            Assert.IsFalse(first.gameObject.activeSelf, "the oldest left");
            Assert.Contains(first, player.freeBalloons);
            Assert.AreEqual(0.92f, second.transform.localScale.x, 1e-4f);
            Assert.AreEqual(0.92f, second.transform.localScale.y, 1e-4f);
            Assert.IsNotNull(third);
            float rise = third.GetCurrentBalloon().Dimensions.y + 5f;
            Assert.AreEqual(before.y + rise, second.transform.localPosition.y, 1e-3f);
            Assert.AreEqual(before.x - 10f, second.transform.localPosition.x, 1e-3f, "moved outwards on the left");
            TapScreen();
            Wait(0.05f);
            Assert.IsTrue(run.done);
        }

        SpeechBalloon FindShownBalloonOtherThan(params SpeechBalloon[] others)
        {
            foreach (SpeechBalloon balloon in player.container.GetComponentsInChildren<SpeechBalloon>())
                if (System.Array.IndexOf(others, balloon) < 0)
                    return balloon;
            return null;
        }

        List<ChoiceLabel> OfferedAfter(Conversation conversation)
        {
            Start(player, player.Run(conversation));
            Wait(1.5f);
            return new List<ChoiceLabel>(player.answers);
        }

        [Test]
        public void TwoAnswersSitSideBySideAtTheirTextSize()
        {
            List<ChoiceLabel> offered = OfferedAfter(Lines(Choice("c", Answer("Yes"), Answer("No"))));
            Assert.AreEqual(2, offered.Count);
            Assert.AreEqual(new Vector3(-60, -110, 0), offered[0].transform.localPosition);
            Assert.AreEqual(new Vector3(60, -110, 0), offered[1].transform.localPosition);
            Assert.AreEqual(400, offered[0].text.GetWrapWidth());
            Assert.AreEqual(1f, offered[0].text.GetScale().x, 1e-5f);
            Assert.IsTrue(offered[0].item.enabled, "taps are taken after the answers came in");
        }

        [Test]
        public void ThreeAnswersWrapAndShrinkTheMiddleSitsHigherAndAnEmptyOneIsNotOffered()
        {
            List<ChoiceLabel> offered =
                OfferedAfter(Lines(Choice("c", Answer("Left"), Answer(""), Answer("Middle"), Answer("Right"))));
            Assert.AreEqual(3, offered.Count);
            CollectionAssert.AreEqual(new[] { "Left", "Middle", "Right" },
                                      offered.ConvertAll(label => label.text.GetText()));
            Assert.AreEqual(new Vector3(-88, -115, 0), offered[0].transform.localPosition);
            Assert.AreEqual(new Vector3(0, -80, 0), offered[1].transform.localPosition);
            Assert.AreEqual(new Vector3(88, -115, 0), offered[2].transform.localPosition);
            foreach (ChoiceLabel label in offered)
            {
                Assert.AreEqual(100, label.text.GetWrapWidth());
                Assert.AreEqual(0.9f, label.text.GetScale().x, 1e-5f);
                Assert.AreEqual(0.9f, label.text.GetScale().y, 1e-5f);
            }
        }

        [Test]
        public void APooledAnswerComesBackAtItsOwnSizeAfterAThreeAnswerChoice()
        {
            Conversation twice = Lines(Choice("a", Answer("1"), Answer("2"), Answer("3")), Choice("b", Answer("Only")));
            List<ChoiceLabel> offered = OfferedAfter(twice);
            Click(offered[0].item);
            Wait(2f);
            Assert.AreEqual(1, player.answers.Count);
            Assert.AreEqual(1f, player.answers[0].text.GetScale().x, 1e-5f);
            Assert.AreEqual(400, player.answers[0].text.GetWrapWidth());
        }

        // Lines: 0 the choice, 1 "after", 2 "jumped".
        [TestCase("nowhere", false, "after")]
        [TestCase("jumped", false, "jumped")]
        [TestCase("jumped", true, null)]
        public void TheChosenAnswerDecidesTheNextLine(string answerId, bool end, string next)
        {
            Conversation conversation = Lines(Choice("choice", Answer("Go", answerId, end), Answer("Stay", "stay")),
                                              Speech("after", "after"), Speech("jumped", "jumped"));
            List<ChoiceLabel> offered = OfferedAfter(conversation);
            Click(offered[0].item);
            Assert.AreSame(offered[0], player.GetChosenAnswer());
            Wait(1.5f);
            Assert.AreEqual(answerId, ConversationPlayer.GetLastAnswer());
            ConversationLine current = player.GetCurrentLine();
            Assert.AreEqual(next, current != null ? current.id : null);
            if (next == "jumped")
                Assert.AreEqual(2, player.lineIndex);
        }

        [Test]
        public void ASpeechLineWithoutTextShowsThePortraitAndGoesOnWithoutATap()
        {
            ConversationLine silent = Speech("silent", "", 1);
            silent.mainSprite = "portrait_b";
            Start(player, player.Run(Lines(silent, Speech("spoken", "hello"))));
            Frames.Run(2, kFrame);
            Assert.AreEqual("spoken", player.GetCurrentLine().id);
            Assert.IsTrue(player.rightPortrait.gameObject.activeSelf);
            Assert.AreEqual(collection.GetSpriteIdByName("portrait_b", -1), player.rightPortrait.mainSprite.GetSpriteId());
            LetTheLineType();
            Assert.AreEqual(1, player.shownBalloons.Count, "only the spoken line has a balloon");
        }

        [Test]
        public void WithBothPortraitsShownTheEndWaitsForTheRightOnesLeaveClip()
        {
            foreach (ConversationPortrait portrait in new[] { player.leftPortrait, player.rightPortrait })
                portrait.animationComponent = portrait.gameObject.AddComponent<Animation>();
            AddClip(player.leftPortrait.animationComponent, ConversationPlayer.PortraitClip.PortraitLeftExit.ToString(), 1f);
            AddClip(player.rightPortrait.animationComponent, ConversationPlayer.PortraitClip.PortraitRightExit.ToString(), 0.3f);
            Running run = Start(player, player.Run(Lines(Speech("left", "", 0), Speech("right", "", 1, 2))));
            Frames.Run(2, kFrame);
            Assert.IsTrue(player.leftPortrait.animationComponent.IsPlaying(
                ConversationPlayer.PortraitClip.PortraitLeftExit.ToString()), "both leave");
            Wait(0.25f);
            Assert.IsFalse(run.done);
            Wait(0.1f);
            Assert.IsTrue(run.done, "after the right portrait's 0.3 s");
            Assert.IsFalse(player.leftPortrait.gameObject.activeSelf);
            Assert.IsFalse(player.rightPortrait.gameObject.activeSelf);
        }

        [Test]
        public void ALineKeyTakesItsTextFromTheConversationTable()
        {
            ConversationLine keyed = Speech("keyed", "placeholder");
            keyed.textKey = "greeting";
            Start(player, player.Run(Lines(keyed)));
            Wait(0.5f);
            Assert.AreEqual("Hello there", keyed.text);
            Assert.AreEqual("Hello there", player.shownBalloons[0].GetCurrentText().GetText());
        }

        ObjectPool MakePool()
        {
            ConversationPlayer prefab = MakePlayerObject();
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            ObjectPool pool = poolObject.AddComponent<ObjectPool>();
            pool.preloads.Add(new PoolPreloadEntry { prefab = prefab.gameObject, count = 1 });
            poolObject.SetActive(true);
            return pool;
        }

        // Played from a room (a gift, a visitor, a chest), the shared player stands where a room event's
        // own player does: on the screen layers' first anchor in front of the camera, not on the HUD root
        // behind it, where its lines would wait for taps unseen.
        [Test]
        public void APlayedConversationStandsOnTheScreenLayersFirstAnchor()
        {
            MakePool();
            GameObject layersObject = Make("Screen Layers");
            layersObject.SetActive(false);
            ScreenLayers layers = layersObject.AddComponent<ScreenLayers>();
            layers.anchor1 = Make("Anchor 1", layersObject.transform).transform;
            layers.anchor1.localPosition = new Vector3(0f, 150f, 0f);
            layersObject.SetActive(true);
            Running run = Start(sound, ConversationPlayer.Play(Lines(Speech("first", "one"))));
            LetTheLineType();
            ConversationPlayer running = ConversationPlayer.GetRunning();
            Assert.AreSame(layers.anchor1, running.transform.parent);
            Assert.AreEqual(150f, running.transform.position.y, 1e-4f);
            Assert.AreEqual(0f, running.transform.position.z, 1e-4f);
            TapScreen();
            Wait(0.05f);
            Assert.IsTrue(run.done);
            Object.DestroyImmediate(layersObject);
        }

        // A played conversation's player goes back to the pool at its end, while its balloons play their
        // exit: the next conversation on that player shows none of them.
        [Test]
        public void BalloonsLeavingAsThePlayerIsPutAwayAreBackAmongTheFreeOnes()
        {
            AddClip(player.balloonPrefab.gameObject.AddComponent<Animation>(), "BalloonExit", 0.5f);
            foreach (SpeechBalloon made in player.container.GetComponentsInChildren<SpeechBalloon>(true))
                AddClip(made.gameObject.AddComponent<Animation>(), "BalloonExit", 0.5f);
            Running run = Start(player, player.Run(Lines(Speech("1", "one"), Speech("2", "two"))));
            LetTheLineType();
            TapScreen();
            LetTheLineType();
            TapScreen();
            Wait(0.1f);
            Assert.IsTrue(run.done);
            Assert.AreEqual(2, player.leavingBalloons.Count, "both still leaving");
            player.gameObject.SetActive(false);
            foreach (SpeechBalloon balloon in player.freeBalloons)
                Assert.IsFalse(balloon.gameObject.activeSelf);
            Assert.AreEqual(0, player.leavingBalloons.Count);
            player.gameObject.SetActive(true);
            Running next = Start(player, player.Run(Lines(Speech("3", "three"))));
            LetTheLineType();
            int shown = 0;
            foreach (SpeechBalloon balloon in player.container.GetComponentsInChildren<SpeechBalloon>())
                shown++;
            Assert.AreEqual(1, shown, "only the new line's balloon");
            TapScreen();
            Wait(0.6f);
            Assert.IsTrue(next.done);
        }

        [Test]
        public void APlayerSwitchedOffMidConversationNoLongerHoldsBackTheNext()
        {
            MakePool();
            MonoBehaviour runner = sound;
            Start(runner, ConversationPlayer.Play(Lines(Speech("first", "one"))));
            LetTheLineType();
            ConversationPlayer.GetRunning().gameObject.SetActive(false);
            Assert.IsNull(ConversationPlayer.GetRunning());
            Conversation second = Lines(Speech("second", "two"));
            LogCapture.Start();
            Running two = Start(runner, ConversationPlayer.Play(second));
            StringAssert.DoesNotContain("a conversation is running", LogCapture.Stop());
            Assert.AreSame(second, ConversationPlayer.GetRunning().GetConversation());
            LetTheLineType();
            TapScreen();
            Wait(0.05f);
            Assert.IsTrue(two.done);
        }

        [Test]
        public void ASecondPlayWaitsForTheRunningConversationInsteadOfPretendingItPlayed()
        {
            MakePool();
            MonoBehaviour runner = sound;
            Conversation first = Lines(Speech("first", "one"));
            Conversation second = Lines(Speech("second", "two"));
            Running one = Start(runner, ConversationPlayer.Play(first));
            LogCapture.Start();
            Running two = Start(runner, ConversationPlayer.Play(second));
            StringAssert.Contains("ConversationPlayer: a conversation is running", LogCapture.Stop());
            LetTheLineType();
            Assert.IsFalse(two.done, "the second caller waits");
            Assert.AreSame(first, ConversationPlayer.GetRunning().GetConversation());
            TapScreen();
            LetTheLineType();
            Assert.IsTrue(one.done);
            Assert.IsNotNull(ConversationPlayer.GetRunning());
            Assert.AreSame(second, ConversationPlayer.GetRunning().GetConversation());
            TapScreen();
            Wait(0.05f);
            Assert.IsTrue(two.done);
            Assert.IsNull(ConversationPlayer.GetRunning());
        }

        [Test]
        public void ARewardedAnswerIsGrantedBeforeTheRunEnds()
        {
            GameObject managerObject = Make("Exploration");
            managerObject.SetActive(false);
            ExplorationManager manager = managerObject.AddComponent<ExplorationManager>();
            GameObject memberObject = Make("Hero");
            memberObject.SetActive(false);
            PlayerCharacter member = memberObject.AddComponent<PlayerCharacter>();
            member.character = Character.Hero;
            member.combatant = memberObject.AddComponent<BattleCharacter>();
            member.combatant.stats = memberObject.AddComponent<CharacterStats>();
            memberObject.SetActive(true);
            member.combatant.stats.values.maxHP = 30;
            member.combatant.stats.SetHP(10);
            managerObject.SetActive(true);
            manager.party.Add(member);
            manager.membersByCharacter[Character.Hero] = member;

            ConversationAnswer healing = Answer("Rest", "rest", true);
            healing.characterKey = "Hero";
            healing.health = 5;
            Running run = Start(player, player.Run(Lines(Choice("c", healing))));
            Wait(1.5f);
            Click(player.answers[0].item);
            Wait(1.5f);
            Assert.IsFalse(run.done, "the reward is still being granted");
            Assert.AreEqual(1, player.GetPendingRewards());
            Wait(1.5f);
            Assert.AreEqual(15, member.combatant.stats.values.currentHP);
            Assert.IsTrue(run.done);
            Assert.AreEqual(0, player.GetPendingRewards());
        }

        [Test]
        public void TheRewardedMembersCardSlidesItsHealthBarToTheNewFill()
        {
            GameObject cardPrefab = Make(ConversationPlayer.kCardPrefab);
            cardPrefab.SetActive(false);
            CharacterHealthWidget prefabCard = cardPrefab.AddComponent<CharacterHealthWidget>();
            prefabCard.healthBar = Make("Health Bar", cardPrefab.transform).AddComponent<GaugeBar>();
            prefabCard.healthBar.value = 30f; // the full width
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            poolObject.AddComponent<ObjectPool>().preloads.Add(new PoolPreloadEntry { prefab = cardPrefab, count = 1 });
            poolObject.SetActive(true);
            GameObject managerObject = Make("Exploration");
            ExplorationManager manager = managerObject.AddComponent<ExplorationManager>();
            GameObject memberObject = Make("Hero");
            memberObject.SetActive(false);
            PlayerCharacter member = memberObject.AddComponent<PlayerCharacter>();
            member.character = Character.Hero;
            member.combatant = memberObject.AddComponent<BattleCharacter>();
            member.combatant.stats = memberObject.AddComponent<CharacterStats>();
            memberObject.SetActive(true);
            member.combatant.stats.values.maxHP = 30;
            member.combatant.stats.SetHP(10);
            manager.membersByCharacter[Character.Hero] = member;

            ConversationPlayer player = MakePlayer();
            ConversationAnswer healing = Answer("Rest", "rest", true);
            healing.characterKey = "Hero";
            healing.health = 20;
            Running run = Start(player, player.Run(Lines(Choice("c", healing))));
            Wait(1.5f);
            Click(player.answers[0].item);
            var fills = new List<float>();
            CharacterHealthWidget card = null;
            for (int frame = 0; frame < 300 && !run.done; ++frame)
            {
                Frames.Run(1, kFrame);
                if (!card)
                {
                    GameObject shown = GameObject.Find(ConversationPlayer.kCardPrefab);
                    card = shown ? shown.GetComponent<CharacterHealthWidget>() : null;
                }
                if (card && card.gameObject.activeInHierarchy)
                    fills.Add(card.healthBar.GetValue());
            }
            Assert.IsTrue(run.done);
            Assert.IsNotEmpty(fills, "the card was shown");
            Assert.AreEqual(10f, fills[0], 0.001f, "bound at the member's health before the reward");
            Assert.AreEqual(30f, fills[fills.Count - 1], 0.001f);
            Assert.IsTrue(fills.Exists(f => f > 10.5f && f < 29.5f), "the bar slides, it does not jump");
            for (int i = 1; i < fills.Count; ++i)
                Assert.GreaterOrEqual(fills[i] + 0.001f, fills[i - 1], "the slide only rises");
        }
    }
}
