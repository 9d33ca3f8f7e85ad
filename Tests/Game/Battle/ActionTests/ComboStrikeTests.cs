using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // The party's chained strikes: one hit clip after another while the windows are answered.
    [TestFixture]
    public class ComboStrikeTests : ActionFixture
    {
        BattleCharacter member, enemy;
        readonly List<string> played = new List<string>();
        int windows;

        [SetUp]
        public void MakeFighters()
        {
            member = MakeFighter("Member", false);
            AddClip(member.animation, "Idle", 10);
            foreach (string clip in new[] {"Hit0", "Hit1", "Hit2", "Finish"})
                AddClip(member.animation, clip, 20);
            enemy = MakeFighter("Enemy", true, 1000);
            played.Clear();
            windows = 0;
            member.animation.ClipStarted += c => played.Add(c.CurrentClip.name);
            GameObject box = Make(DialogueBox.kPrefabName);
            box.SetActive(false);
            box.AddComponent<DialogueBox>();
            pool.Preload(box, 4);
        }

        static ComboHit Hit(string clip) { return new ComboHit {clipName = clip, hitFrame = 10, windowLength = 0.35f}; }

        T MakeCombo<T>(params BattleCharacter[] targets) where T : ComboStrikeAbility
        {
            var combo = BeginAction<T>(member, targets.Length > 0 ? targets : new[] {enemy});
            combo.hits = new List<ComboHit> {Hit("Hit0"), Hit("Hit1"), Hit("Hit2")};
            combo.finisher = Hit("Finish");
            combo.maxChain = 4;
            Step(10);
            return combo;
        }

        // Taps in the first `taps` windows that open, then lets the rest pass.
        void PlayWithTaps(BattleAction combo, int taps)
        {
            Play(combo);
            AnswerWindows(combo, taps);
        }

        void AnswerWindows(BattleAction combo, int taps)
        {
            for (int frame = 0; frame < 400; ++frame)
            {
                if (combo.IsWindowOpen())
                {
                    ++windows;
                    if (taps > 0)
                    {
                        --taps;
                        Tap();
                        continue;
                    }
                    while (combo.IsWindowOpen())
                        Step(1);
                }
                Step(1);
            }
        }

        List<string> Hits() { return played.FindAll(n => n != "Idle"); }

        [Test]
        public void TestAnsweredWindowsChainTheHitsThenTheFinisherEndsIt()
        {
            var combo = MakeCombo<ComboStrikeAbility>();
            PlayWithTaps(combo, 10);
            CollectionAssert.AreEqual(new[] {"Hit0", "Hit1", "Hit2", "Finish"}, Hits());
            Assert.AreEqual(3, windows, "the finisher's blow opens no window");
            Assert.AreEqual("Idle", played[played.Count - 1], "back to the idle clip");
            Assert.AreEqual(Vector3.zero, member.transform.position, "back home");
        }

        // One pooled combo played again and again: each play dashes out, chains from the first hit and dashes
        // home, whatever the play before it answered.
        [Test]
        public void TestAComboPlayedAgainDashesOutChainsFromItsFirstHitAndComesHome()
        {
            AddClip(member.animation, MovementControls.kDashClip, 8);
            member.movement = member.gameObject.AddComponent<MovementControls>();
            member.movement.animation = member.animation;
            member.movement.dashEndFrame = member.movement.returnEndFrame = 4;
            enemy.transform.position = new Vector3(300f, 0f, 0f);
            var combo = MakeCombo<ComboStrikeAbility>();
            int[] taps = {10, 1, 0};
            string[][] expected = {new[] {"Hit0", "Hit1", "Hit2", "Finish"}, new[] {"Hit0", "Hit1"}, new[] {"Hit0"}};
            for (int round = 0; round < taps.Length; ++round)
            {
                if (round > 0)
                {
                    combo.Begin(member, new List<BattleCharacter> {enemy}, controller, null);
                    Step(10);
                }
                played.Clear();
                Play(combo);
                Step(6);
                Assert.Greater(member.transform.position.x, 150f, "round " + round + ": dashed at the target");
                AnswerWindows(combo, taps[round]);
                CollectionAssert.AreEqual(expected[round], Hits().FindAll(n => n != MovementControls.kDashClip), "round " + round);
                Assert.AreEqual(Vector3.zero, member.transform.position, "round " + round + ": back home");
            }
        }

        [Test]
        public void TestHitsWrapWhenTheChainIsLongerThanTheList()
        {
            var combo = MakeCombo<ComboStrikeAbility>();
            combo.hits.RemoveAt(2);
            PlayWithTaps(combo, 10);
            CollectionAssert.AreEqual(new[] {"Hit0", "Hit1", "Hit0", "Finish"}, Hits());
        }

        [TestCase(0, new[] {"Hit0"})]
        [TestCase(1, new[] {"Hit0", "Hit1"})]
        public void TestMissedWindowEndsTheChainAfterItsHit(int taps, string[] hits)
        {
            var combo = MakeCombo<ComboStrikeAbility>();
            PlayWithTaps(combo, taps);
            CollectionAssert.AreEqual(hits, Hits());
            Assert.Less(enemy.stats.values.currentHP, 1000);
        }

        // Each hit's clip plays out before the move goes on, the hit after an answered window's as much as
        // the first: the user turns back to its idle clip only after the last hit's 20 frames.
        [Test]
        public void TestEachHitsClipPlaysOutBeforeTheMoveGoesOn()
        {
            var started = new List<KeyValuePair<string, int>>();
            member.animation.ClipStarted += c => started.Add(new KeyValuePair<string, int>(c.CurrentClip.name, Time.frameCount));
            var combo = MakeCombo<ComboStrikeAbility>();
            PlayWithTaps(combo, 1);
            int last = started.FindIndex(entry => entry.Key == "Hit1");
            Assert.GreaterOrEqual(last, 0, "the second hit played");
            int idle = started.FindIndex(last, entry => entry.Key == "Idle");
            Assert.GreaterOrEqual(idle, 0, "back to the idle clip");
            Assert.GreaterOrEqual(started[idle].Value - started[last].Value, 20, "the idle clip waited for the hit's clip");
        }

        [Test]
        public void TestHitWithoutItsClipSaysSoAndEnds()
        {
            var combo = MakeCombo<ComboStrikeAbility>();
            combo.hits[0].clipName = "Missing";
            LogCapture.Start();
            PlayWithTaps(combo, 10);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            StringAssert.Contains("Missing", log);
            Assert.AreEqual(1000, enemy.stats.values.currentHP);
            Assert.AreEqual(Vector3.zero, member.transform.position, "back home all the same");
        }

        [Test]
        public void TestProtectedTargetOpensNoWindowAndReacts()
        {
            enemy.gameObject.AddComponent<ShieldGuard>();
            var combo = MakeCombo<VoiceComboAbility>();
            PlayWithTaps(combo, 10);
            CollectionAssert.AreEqual(new[] {"Hit0"}, Hits());
            Assert.AreEqual(0, windows);
            Assert.AreEqual(1000, enemy.stats.values.currentHP, "the shield took the blow");
        }

        [Test]
        public void TestSweepStrikesEveryTargetAtEachBlowWithOneWindow()
        {
            BattleCharacter second = MakeFighter("Second", true, 1000);
            BattleCharacter third = MakeFighter("Third", true, 1000);
            second.transform.position = new Vector3(100f, 0f, 0f);
            third.transform.position = new Vector3(50f, 90f, 0f);
            enemy.transform.position = new Vector3(0f, 30f, 0f);
            var received = new Dictionary<BattleCharacter, int>();
            foreach (BattleCharacter each in new[] {enemy, second, third})
            {
                BattleCharacter struck = each;
                received[struck] = 0;
                struck.AttackReceived += (amount, blocked, attackers, action) => ++received[struck];
            }
            var sweep = MakeCombo<SweepComboAbility>(enemy, second, third);
            sweep.maxChain = 2;
            Play(sweep);
            Vector3 mean = (enemy.GetCenter() + second.GetCenter() + third.GetCenter()) / 3f;
            bool praised = false;
            for (int frame = 0; frame < 400; ++frame)
            {
                if (sweep.IsWindowOpen())
                {
                    ++windows;
                    Tap();
                    foreach (DialogueBox box in Object.FindObjectsOfType<DialogueBox>())
                        praised |= box.gameObject.activeSelf && box.transform.position == mean;
                    continue;
                }
                Step(1);
            }
            CollectionAssert.AreEqual(new[] {"Hit0", "Finish"}, Hits());
            Assert.AreEqual(1, windows, "one window per blow, however many targets");
            foreach (BattleCharacter struck in new[] {enemy, second, third})
                Assert.AreEqual(2, received[struck], struck.name + " was struck by both blows");
            Assert.IsTrue(praised, "the praise line shows at the targets' mean centre");
        }

        [Test]
        public void TestDefeatingVoiceBlowOpensNoWindowAndEndsTheChain()
        {
            enemy.stats.values.currentHP = 1;
            int defeats = 0;
            enemy.Defeated += c => ++defeats;
            var voice = MakeCombo<VoiceComboAbility>();
            LogCapture.Start();
            Play(voice);
            Step(2);
            string log = LogCapture.Stop();
            for (int frame = 0; frame < 200; ++frame)
            {
                if (frame % 3 == 0)
                    Tap(); // the player taps all along
                else
                    Step(1);
                Assert.IsFalse(voice.IsWindowOpen(), "no window at frame " + frame);
            }
            CollectionAssert.AreEqual(new[] {"Hit0"}, Hits());
            Assert.AreEqual(0, enemy.stats.values.currentHP);
            Assert.Greater(defeats, 0, "defeated by the move itself");
            Assert.AreEqual(0, ErrorLines(log), "an empty start sound list plays nothing and says nothing: " + log);
        }

        [Test]
        public void TestBlowPowerAddsTheAbilityBonus()
        {
            var ability = ScriptableObject.CreateInstance<Ability>();
            var upgrade = new AbilityUpgrade {tier = 1, floatBonus = 4f};
            ability.upgrades.Add(upgrade);
            member.AddAbilityUpgrade(ability, upgrade);
            var plain = MakeCombo<ComboStrikeAbility>();
            PlayWithTaps(plain, 0);
            int plainDamage = 1000 - enemy.stats.values.currentHP;
            enemy.stats.values.currentHP = 1000;
            played.Clear();
            NorvoEngine.Random.seed = kSeed;
            var boosted = Make("Boosted").AddComponent<ComboStrikeAbility>();
            boosted.Begin(member, new List<BattleCharacter> {enemy}, controller, ability);
            boosted.hits = new List<ComboHit> {Hit("Hit0")};
            Step(10);
            PlayWithTaps(boosted, 0);
            Assert.Greater(1000 - enemy.stats.values.currentHP, plainDamage * 2);
        }
    }
}
