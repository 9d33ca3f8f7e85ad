// The replay save tool's saves of a new game's party at a level ("level2", "reward-left", "seasoned",
// "veteran", "elder", "sage", "knight", "supplied", "retreat", "trickster"; ReplaySave.cs lists them).
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using Battle;
using Persistence;
using World;

static partial class ReplaySave
{
    const int kMageSparkReward = 11;
    const int kHeroGlintReward = 913; // the glints' card of the hero's level 13
    const int kGlintItem = 80;

    static int LevelTwo(string file)
    {
        // The reward counter past level 2: no level-up reward is pending when the level starts.
        GameData data = FirstLevelOpen(new CharacterLevelData { level = 2, xp = 29, rewardCounter = 2 },
                                       new CharacterLevelData { level = 2, xp = 29, rewardCounter = 2 });
        return WriteSave(file, data);
    }

    static int RewardLeft(string file)
    {
        GameData data = FirstLevelOpen(new CharacterLevelData { level = 2, xp = 29, rewardCounter = 2 },
                                       new CharacterLevelData { level = 2, xp = 29, rewardCounter = 1 });
        string error;
        var mage = SaveFormat.FromRecordText<CharacterLevelData>(
            data.GetString(SaveNames.CharacterRecord1Prefix + "Sage"), out error);
        mage.taken.Clear();
        data.SetString(SaveNames.CharacterRecord1Prefix + "Sage", SaveFormat.ToRecordText(mage));
        return WriteSave(file, data);
    }

    static int Seasoned(string file)
    {
        GameData data = FirstLevelOpen(new CharacterLevelData { level = 7, xp = 186, rewardCounter = 7 },
                                       new CharacterLevelData { level = 10, xp = 317, rewardCounter = 10 });
        data.SetInt(InventoryState.kItemCountPrefix + 2, 1);
        foreach (int item in new[] { 50, 51, 52, 53 })
            data.SetInt(InventoryState.kItemCountPrefix + item, 2);
        return WriteSave(file, data);
    }

    static int Elder(string file)
    {
        GameData data = FirstLevelOpen(new CharacterLevelData { level = 10, xp = 317, rewardCounter = 10 },
                                       new CharacterLevelData { level = 11, xp = 365, rewardCounter = 11 });
        return WriteSave(file, data);
    }

    static int Sage(string file)
    {
        GameData data = FirstLevelOpen(new CharacterLevelData { level = 11, xp = 365, rewardCounter = 11 },
                                       new CharacterLevelData { level = 14, xp = 524, rewardCounter = 14 });
        return WriteSave(file, data);
    }

    static int Knight(string file) { return WriteSave(file, FirstLevelOpen(KnightHero(), KnightMage())); }

    // The knight's save: the hero at level 12, the mage at 15.
    static CharacterLevelData KnightHero() { return new CharacterLevelData { level = 12, xp = 416, rewardCounter = 12 }; }
    static CharacterLevelData KnightMage() { return new CharacterLevelData { level = 15, xp = 581, rewardCounter = 15 }; }

    // The knight's levels with a glint in the bag.
    static int Supplied(string file)
    {
        GameData data = FirstLevelOpen(KnightHero(), KnightMage());
        data.SetInt(InventoryState.kItemCountPrefix + kGlintItem, 1);
        return WriteSave(file, data);
    }

    // The hero at level 13, his glints taken and his retreat learned.
    static CharacterLevelData HeroAtThirteen()
    {
        var hero = new CharacterLevelData { level = 13, xp = 469, rewardCounter = 13 };
        hero.taken.Add(kHeroGlintReward);
        return hero;
    }

    static int Retreat(string file)
    {
        GameData data = FirstLevelOpen(HeroAtThirteen(), KnightMage());
        data.SetInt(InventoryState.kItemCountPrefix + kGlintItem, 2);
        return WriteSave(file, data);
    }

    // The retreat's save with the hero a level on, at 14.
    static int Trickster(string file)
    {
        var hero = new CharacterLevelData { level = 14, xp = 524, rewardCounter = 14 };
        hero.taken.Add(kHeroGlintReward);
        GameData data = FirstLevelOpen(hero, KnightMage());
        data.SetInt(InventoryState.kItemCountPrefix + kGlintItem, 2);
        return WriteSave(file, data);
    }

    static int Veteran(string file)
    {
        GameData data = FirstLevelOpen(new CharacterLevelData { level = 10, xp = 317, rewardCounter = 10 },
                                       new CharacterLevelData { level = 10, xp = 317, rewardCounter = 10 });
        data.SetInt(InventoryState.kItemCountPrefix + 60, 1);
        return WriteSave(file, data);
    }

    // The first level open with nothing done in it, the hero and the mage at the levels given (the mage's
    // spark reward taken).
    static GameData FirstLevelOpen(CharacterLevelData hero, CharacterLevelData mage)
    {
        var progress = new ProgressData();
        progress.unlockedNumbers.Add(1);
        progress.levelIds.Add("level1");
        progress.levelRecords.Add(new LevelRecord());
        var data = new GameData();
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
        data.SetString(SaveNames.CharacterRecord1Prefix + "Hero", SaveFormat.ToRecordText(hero));
        mage.taken.Add(kMageSparkReward);
        data.SetString(SaveNames.CharacterRecord1Prefix + "Sage", SaveFormat.ToRecordText(mage));
        return data;
    }
}
