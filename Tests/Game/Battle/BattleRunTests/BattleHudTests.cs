using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class BattleHudTests : BattleFixture
    {
        BattleHud hud;
        List<PlayerCharacter> party;

        [SetUp]
        public void MakeHud()
        {
            GameObject root = Make("Hud");
            root.SetActive(false);
            hud = root.AddComponent<BattleHud>();
            for (int i = 0; i < 3; ++i)
            {
                GameObject portrait = Make("Portrait " + i, root.transform);
                hud.portraits.Add(portrait.AddComponent<PartyPortrait>());
            }
            root.SetActive(true);
            party = MakeParty(4);
        }

        [Test]
        public void TestAPartyOfFourFillsThreePortraitsAfterTheLeader()
        {
            hud.SetParty(party);
            for (int i = 0; i < 3; ++i)
                Assert.AreSame(party[i + 1], hud.portraits[i].GetMember());
            Assert.AreSame(hud.portraits[1], hud.GetPortrait(Character.Warden));
            Assert.IsNull(hud.GetPortrait(Character.Hero), "the leader has no portrait");
            hud.ClearPortraits();
            Assert.IsNull(hud.GetPortrait(Character.Sage));
        }

        [Test]
        public void TestAMemberOfIdentityNoneLeavesThePortraitEmpty()
        {
            party[1].character = Character.None;
            hud.SetParty(party);
            Assert.IsNull(hud.portraits[0].GetMember());
            Assert.AreSame(party[2], hud.portraits[1].GetMember());
        }

        [Test]
        public void TestPortraitsWithNoMemberAreHiddenAndShowAgainWithOne()
        {
            // A party of two on a bar of three: only the first portrait shows; a member of identity None
            // leaves its portrait hidden too; a larger party brings the others back.
            hud.SetParty(party.GetRange(0, 2));
            Assert.IsTrue(hud.portraits[0].gameObject.activeSelf);
            Assert.IsFalse(hud.portraits[1].gameObject.activeSelf, "no member 2");
            Assert.IsFalse(hud.portraits[2].gameObject.activeSelf, "no member 3");
            party[2].character = Character.None;
            hud.SetParty(party);
            Assert.IsTrue(hud.portraits[0].gameObject.activeSelf);
            Assert.IsFalse(hud.portraits[1].gameObject.activeSelf, "a member of identity None");
            Assert.IsTrue(hud.portraits[2].gameObject.activeSelf);
            party[2].character = Character.Warden;
            hud.SetParty(party);
            Assert.IsTrue(hud.portraits[1].gameObject.activeSelf);
        }

        [Test]
        public void TestAHitDuringThePleasedFaceShowsTheHurtFaceForASecondFromTheHit()
        {
            hud.SetParty(party);
            PartyPortrait portrait = hud.portraits[0];
            BattleCharacter sage = party[1].GetCombatant();
            sage.stats.SetHP(20);
            sage.Heal(5);
            Assert.AreEqual((int)CharacterEmotion.Pleased, portrait.GetShownFace());
            Step(10); // 0.5 s
            sage.TakeDamage(new DamageResult(2, false), false);
            Assert.AreEqual((int)CharacterEmotion.Hurt, portrait.GetShownFace());
            Step(15); // 1.25 s from the heal, 0.75 s from the hit
            Assert.AreEqual((int)CharacterEmotion.Hurt, portrait.GetShownFace(), "the heal's end no longer applies");
            Step(6);
            Assert.AreEqual((int)CharacterEmotion.Normal, portrait.GetShownFace());
        }

        // A timed face after one that ended shows for its own second too.
        [Test]
        public void TestEachTimedFaceShowsForItsOwnSecond()
        {
            hud.SetParty(party);
            PartyPortrait portrait = hud.portraits[0];
            BattleCharacter sage = party[1].GetCombatant();
            sage.stats.SetHP(10);
            for (int heal = 0; heal < 2; ++heal)
            {
                sage.Heal(5);
                Assert.AreEqual((int)CharacterEmotion.Pleased, portrait.GetShownFace(), "heal " + heal);
                Step(18); // 0.9 s
                Assert.AreEqual((int)CharacterEmotion.Pleased, portrait.GetShownFace(), "heal " + heal);
                Step(4);
                Assert.AreEqual((int)CharacterEmotion.Normal, portrait.GetShownFace(), "heal " + heal);
            }
        }

        [Test]
        public void TestClearedEffectsLeaveALastingFace()
        {
            hud.SetParty(party);
            party[2].GetCombatant().ClearStatusEffects();
            party[2].GetCombatant().TakeDamage(new DamageResult(1, false), false);
            Step(22);
            Assert.AreEqual((int)CharacterEmotion.Lasting, hud.portraits[1].GetShownFace());
            hud.portraits[1].ResetFace();
            Assert.AreEqual((int)CharacterEmotion.Normal, hud.portraits[1].GetShownFace());
        }

        [Test]
        public void TestHpTextAndBarFollowTheMember()
        {
            PartyPortrait portrait = hud.portraits[0];
            portrait.hpText = Make("Hp", portrait.transform).AddComponent<sp2dTextMesh>();
            hud.SetParty(party);
            party[1].GetCombatant().TakeDamage(new DamageResult(12, false), false);
            Assert.AreEqual("18/30", portrait.hpText.GetText());
            // The same numbers again, and the same health under a new maximum.
            CharacterStats stats = party[1].GetCombatant().stats;
            stats.SetHP(30);
            Assert.AreEqual("30/30", portrait.hpText.GetText());
            stats.SetHP(18);
            Assert.AreEqual("18/30", portrait.hpText.GetText());
            stats.SetValues(new CharacterStatsData {maxHP = 40, currentHP = 18});
            Assert.AreEqual("18/40", portrait.hpText.GetText());
            stats.SetValues(new CharacterStatsData {maxHP = 5000, currentHP = 4999});
            Assert.AreEqual("4999/5000", portrait.hpText.GetText());
            stats.SetValues(new CharacterStatsData {maxHP = 30, currentHP = 18});
            portrait.SetMember(null);
            party[1].GetCombatant().TakeDamage(new DamageResult(1, false), false);
            Assert.AreEqual("18/30", portrait.hpText.GetText(), "unsubscribed");
        }

        [Test]
        public void TestFlashTakesPointEightSecondsAndRestoresTheColour()
        {
            PartyPortrait portrait = hud.portraits[0];
            GameObject gauge = Make("Gauge", portrait.transform);
            gauge.AddComponent<MeshFilter>();
            gauge.AddComponent("MeshRenderer");
            portrait.healthBar = portrait.gameObject.AddComponent<HealthBarFollower>();
            portrait.healthBar.gauge = sp2dSprite.AddComponent<sp2dSprite>(gauge, null, 0);
            portrait.Flash(Color.red, 2);
            Step(4);
            Assert.AreEqual(Color.red, portrait.healthBar.gauge.color);
            Step(11);
            Assert.IsTrue(portrait.IsFlashing());
            Step(2);
            Assert.IsFalse(portrait.IsFlashing());
            Assert.AreEqual(Color.white, portrait.healthBar.gauge.color);
        }

        [Test]
        public void TestTheHealthBarIsTheFullWidthTimesTheHealthFraction()
        {
            GameObject root = Make("Bar");
            root.SetActive(false);
            GameObject gauge = Make("Gauge", root.transform);
            gauge.AddComponent<MeshFilter>();
            gauge.AddComponent("MeshRenderer");
            var sliced = gauge.AddComponent<sp2dNineSliceSprite>();
            sliced.dimensions = new Vector2(80f, 10f);
            var follower = root.AddComponent<HealthBarFollower>();
            follower.gauge = sliced;
            follower.bar = root.AddComponent<GaugeBar>();
            follower.bar.sprite = sliced;
            root.SetActive(true);
            Assert.AreEqual(80f, follower.GetFullWidth(), "read from the gauge on creation");
            BattleCharacter sage = party[1].GetCombatant();
            follower.SetCharacter(sage);
            sage.TakeDamage(new DamageResult(15, false), false);
            Assert.AreEqual(40f, follower.bar.Width, 0.01f);
            follower.SetFullWidth(60f);
            Assert.AreEqual(30f, follower.bar.Width, 0.01f);
            follower.SetCharacter(null);
            sage.TakeDamage(new DamageResult(3, false), false);
            Assert.AreEqual(30f, follower.bar.Width, 0.01f, "no longer following");
        }

        [Test]
        public void TestSlidingInAndOutRaisesItsEventsAndHidesTheBar()
        {
            var told = new List<string>();
            hud.SlideInFinished += () => told.Add("in");
            hud.SlideOutFinished += () => told.Add("out");
            hud.SlideIn();
            Assert.AreEqual(60f, hud.transform.localPosition.y, 0.001f);
            Step(11);
            Assert.AreEqual(0f, hud.transform.localPosition.y, 0.001f);
            hud.SlideOut();
            Step(11);
            CollectionAssert.AreEqual(new[] {"in", "out"}, told);
            Assert.IsFalse(hud.gameObject.activeSelf);
        }

        [Test]
        public void TestMemberRingShowsTheHealthAngleAndBlinksFourSteps()
        {
            GameObject root = Make("Ring");
            var ring = root.AddComponent<MemberRing>();
            ring.healthRing = Make("Gauge", root.transform).AddComponent<RadialFill>();
            party[1].GetCombatant().stats.SetHP(15);
            ring.SetMember(party[1]);
            Assert.AreEqual(180f, ring.healthRing.GetAngle(), 0.001f);
            ring.Blink(Color.red, 2);
            Step(15);
            Assert.IsTrue(ring.IsBlinking());
            Step(2);
            Assert.IsFalse(ring.IsBlinking());
        }
    }
}
