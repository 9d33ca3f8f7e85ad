using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;

namespace NorvoTests
{
    // A party member's records, stored as record texts under a prefix and its Character's name.
    [TestFixture]
    public class CharacterRecordTests : SaveFixture
    {
        // An inactive member, so no engine message runs: only what the records read is set.
        PlayerCharacter MakeMember(Character character, bool withStats)
        {
            GameObject holder = Make("Member " + character);
            holder.SetActive(false);
            BattleCharacter combatant = holder.AddComponent<BattleCharacter>();
            if (withStats)
                combatant.stats = holder.AddComponent<CharacterStats>();
            PlayerCharacter member = holder.AddComponent<PlayerCharacter>();
            member.character = character;
            return member;
        }

        [Test]
        public void TheStatRecordIsStoredUnderItsCharacterAndReadBackAfterARestart()
        {
            MakeHost();
            PlayerCharacter member = MakeMember(Character.Warden, true);
            member.GetCombatant().stats.values.attack = 11;
            member.GetCombatant().stats.values.currentHP = 4;
            Assert.IsTrue(SaveUtility.SaveCharacterRecord2(member, true));
            Assert.IsTrue(SaveUtility.HasKey(SaveNames.CharacterRecord2Prefix + "Warden"));

            SaveUtility.ResetForTests(folder + "/Save");
            CharacterStatsData read = SaveUtility.LoadCharacterRecord2(Character.Warden);
            Assert.AreEqual(new[] { 11, 4 }, new[] { read.attack, read.currentHP });
            Assert.AreNotSame(member.GetCombatant().stats.values, read);
            Assert.IsNull(SaveUtility.LoadCharacterRecord2(Character.Hero), "nothing saved for another character");
        }

        [Test]
        public void SaveCharacterWritesTheRecordsAndSavesOnlyWhenAsked()
        {
            MakeHost();
            SaveUtility.Save();
            PlayerCharacter member = MakeMember(Character.Hero, true);
            SaveUtility.SaveCharacter(member, false);
            Assert.IsNotNull(SaveUtility.LoadCharacterRecord2(Character.Hero));
            Assert.IsFalse(ReadSaveFile(SaveFile).HasKey(SaveNames.CharacterRecord2Prefix + "Hero"), "in memory only");
            SaveUtility.SaveCharacter(member, true);
            Assert.IsTrue(ReadSaveFile(SaveFile).HasKey(SaveNames.CharacterRecord2Prefix + "Hero"));
        }

        [Test]
        public void AMemberWithoutTheHolderOfARecordStoresNothing()
        {
            PlayerCharacter bare = MakeMember(Character.Hero, false);
            Assert.IsFalse(SaveUtility.SaveCharacterRecord1(bare, false));
            Assert.IsFalse(SaveUtility.SaveCharacterRecord2(bare, false));
            Assert.IsFalse(SaveUtility.SaveCharacterRecord3(bare, false));
            Assert.IsFalse(SaveUtility.SaveCharacterRecord2(null, false));
            Assert.IsFalse(SaveUtility.HasKey(SaveNames.CharacterRecord2Prefix + "Hero"));
        }

        [Test]
        public void LevelProgressAndBadgeSlotsAreRecordsOneAndThreeUnderTheirPrefixes()
        {
            PlayerCharacter member = MakeMember(Character.Sage, false);
            member.characterLevel = member.gameObject.AddComponent<CharacterLevel>();
            member.characterLevel.progress.xp = 140;
            member.extraComponent = member.gameObject.AddComponent<CharacterBadges>();
            member.extraComponent.data.badgeIds.Add(7);
            SaveUtility.SaveCharacter(member, false);
            Assert.IsTrue(SaveUtility.HasKey(SaveNames.CharacterRecord1Prefix + "Sage"));
            Assert.IsTrue(SaveUtility.HasKey(SaveNames.CharacterRecord3Prefix + "Sage"));
            Assert.AreEqual(140, SaveUtility.LoadCharacterRecord1(Character.Sage).xp);
            CollectionAssert.AreEqual(new[] { 7 }, SaveUtility.LoadCharacterRecord3(Character.Sage).badgeIds);
        }

        // Earlier versions wrote records 1 and 3 under "character_<name>_<part>": those saves still load,
        // and the first write under the prefix drops the old copy.
        [Test]
        public void RecordsUnderTheEarlierKeysStillLoadUntilRewritten()
        {
            string oldLevel = SaveUtility.LegacyCharacterKey(Character.Sage, SaveUtility.kLegacyLevelProgressPart);
            string oldBadges = SaveUtility.LegacyCharacterKey(Character.Sage, SaveUtility.kLegacyBadgesPart);
            Assert.AreEqual("character_Sage_levelProgress", oldLevel);
            SaveUtility.SetObject(oldLevel, new CharacterLevelData { xp = 90, level = 2 });
            var badges = new CharacterBadgesData();
            badges.badgeIds.Add(3);
            SaveUtility.SetObject(oldBadges, badges);
            Assert.AreEqual(90, SaveUtility.LoadCharacterRecord1(Character.Sage).xp);
            CollectionAssert.AreEqual(new[] { 3 }, SaveUtility.LoadCharacterRecord3(Character.Sage).badgeIds);

            PlayerCharacter member = MakeMember(Character.Sage, false);
            member.characterLevel = member.gameObject.AddComponent<CharacterLevel>();
            member.characterLevel.progress.xp = 120;
            Assert.IsTrue(SaveUtility.SaveCharacterRecord1(member, false));
            Assert.IsFalse(SaveUtility.HasKey(oldLevel));
            Assert.AreEqual(120, SaveUtility.LoadCharacterRecord1(Character.Sage).xp);
            Assert.IsTrue(SaveUtility.HasKey(oldBadges), "record 3 not rewritten yet");
        }

        [Test]
        public void ADamagedRecordIsLoggedAndReadsAsNothingWhileItsTextStays()
        {
            string key = SaveNames.CharacterRecord2Prefix + "Hero";
            SaveUtility.SetString(key, "not base64 !");
            LogCapture.Start();
            Assert.IsNull(SaveUtility.LoadCharacterRecord2(Character.Hero));
            StringAssert.Contains("is damaged", LogCapture.Stop());
            Assert.AreEqual("not base64 !", SaveUtility.GetSaveData().GetString(key));
        }
    }
}
