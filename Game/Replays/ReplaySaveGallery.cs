// The replay save tool's save of the keep's market's armoury and gallery won:
//   ReplaySave.exe gallery-won FILE  writes the save of "market-cleared" whose armoury's and gallery's
//                                    battles are won as their road wins them: the party at level 4 (the
//                                    hero with 102 experience, the mage with 89), its health as those
//                                    fights leave it (the hero 40 of 60, the mage 19 of 33) and 77 coins in
//                                    the purse, so the gallery is quiet and its way down leads into the crypt
using System.IO;
using Battle;
using Persistence;
using World;

static partial class ReplaySave
{
    // The battle events of the armoury and its gallery (Tables/MarketArmouryRoom.part).
    const string kArmouryBattle = "5d0b7e3a-91c4-4f2e-a6d8-3e7c20b1f954";
    const string kGalleryBattle = "b7e41c09-5a2d-4c83-9f6e-0d8a3b52e716";
    const int kGalleryPurse = 77;

    static int GalleryWon(string file)
    {
        int code = MarketCleared(file);
        if (code != 0)
            return code;
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        AddDoneEvents(data, "level3", new[] { kArmouryBattle, kGalleryBattle });
        data.SetInt(InventoryState.kCurrencyKey, kGalleryPurse);
        data.SetString(SaveNames.CharacterRecord1Prefix + "Hero",
                       SaveFormat.ToRecordText(new CharacterLevelData { level = 4, xp = 102, rewardCounter = 4 }));
        data.SetString(SaveNames.CharacterRecord1Prefix + "Sage",
                       SaveFormat.ToRecordText(new CharacterLevelData { level = 4, xp = 89, rewardCounter = 4 }));
        data.SetString(SaveNames.CharacterRecord2Prefix + "Hero",
                       SaveFormat.ToRecordText(new CharacterStatsData { maxHP = 60, attack = 7, defense = 4,
                                                                        critical = 2, currentHP = 40 }));
        data.SetString(SaveNames.CharacterRecord2Prefix + "Sage",
                       SaveFormat.ToRecordText(new CharacterStatsData { maxHP = 33, attack = 5, defense = 2,
                                                                        critical = 4, currentHP = 19 }));
        return WriteSave(file, data);
    }
}
