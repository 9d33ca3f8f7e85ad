// The replay save tool's saves of the chapter's first two levels played on ("progress", the "-won"
// saves of the second level and the terrace, "milestones", "finished", "hall-done"; ReplaySave.cs lists
// them).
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
    static int PlayedOn(string file)
    {
        var progress = new ProgressData();
        progress.unlockedNumbers.Add(1);
        progress.levelIds.Add("level1");
        var entrance = new LevelRecord { completed = true };
        entrance.openedDoors.Add("entrance-door");
        entrance.collectedPickups.Add("entrance-key");
        entrance.openedObjects.Add("keep-end-chest");
        progress.levelRecords.Add(entrance);
        progress.levelIds.Add("level2");
        progress.levelRecords.Add(new LevelRecord());
        var data = new GameData();
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
        data.SetInt(InventoryState.kCurrencyKey, 40);
        foreach (string member in new[] { "Hero", "Sage" })
        {
            var level = new CharacterLevelData { level = 2, xp = 29, rewardCounter = 2 };
            data.SetString(SaveNames.CharacterRecord1Prefix + member, SaveFormat.ToRecordText(level));
        }
        return WriteSave(file, data);
    }

    // The save of "progress" with the second level's den and shade hall battles won (and the burrow's
    // east of the hall, and the rooms east of the burrow): the party walks from the spring chamber up
    // through the den and east through the hall (and on through the burrow and the rooms beyond it)
    // without a fight.
    const string kDenBattleEvent = "9b3f2c74-1d6e-4a8b-b0f5-2e7c9a41d863";
    const string kHallBattleEvent = "628d7ced-d364-4ee3-861f-806f2526e790";
    const string kBurrowBattleEvent = "e7c2954b-3a1f-4d86-b5e0-8f14a6c93d27";
    const string kHollowBattleEvent = "5b1e7c93-0d4a-4f62-a8e1-3c9f0b2d7a61";
    const string kBriarBattleEvent = "c3f84a27-6e19-4b0d-9a5c-71d2e8b04f36";
    const string kSpireBattleEvent = "7e3b9d52-1c48-4a6f-8d27-b54e0c9f13a6";
    const string kHiveBattleEvent = "2f6d8a13-9b47-4c5e-a0d1-6e83c7b25f94";
    const string kCellBattleEvent = "9c41e7d2-5b08-4f3a-b6e9-2d7a0c85f146";
    const string kGaolBattleEvent = "4d8b2f60-a3e1-47c9-9b52-e07c61d4a38f";
    const string kGuardPostBattleEvent = "b8e35f0c-7d21-4a96-9c4e-1f6a2d83b057";

    // eastWon: how many of the rooms east of the burrow are won (the hollow, the briar run, the spire, the
    // hive, the seer's cell, the gaol, then the guard post).
    static int WingWon(string file, bool burrowWon, int eastWon = 0)
    {
        int code = PlayedOn(file);
        if (code != 0)
            return code;
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        var progress = SaveFormat.FromRecordText<ProgressData>(data.GetString(SaveNames.ProgressKey), out error);
        LevelRecord wing = progress.levelRecords[progress.levelIds.IndexOf("level2")];
        wing.doneEvents.Add(kDenBattleEvent);
        wing.doneEvents.Add(kHallBattleEvent);
        if (burrowWon)
            wing.doneEvents.Add(kBurrowBattleEvent);
        if (eastWon >= 1)
            wing.doneEvents.Add(kHollowBattleEvent);
        if (eastWon >= 2)
            wing.doneEvents.Add(kBriarBattleEvent);
        if (eastWon >= 3)
            wing.doneEvents.Add(kSpireBattleEvent);
        if (eastWon >= 4)
            wing.doneEvents.Add(kHiveBattleEvent);
        if (eastWon >= 5)
            wing.doneEvents.Add(kCellBattleEvent);
        if (eastWon >= 6)
            wing.doneEvents.Add(kGaolBattleEvent);
        if (eastWon >= 7)
            wing.doneEvents.Add(kGuardPostBattleEvent);
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
        return WriteSave(file, data);
    }

    // The save of "progress" with the star terrace's battle won: the party walks down from the spring
    // chamber over the terrace without a fight.
    const string kTerraceBattleEvent = "b5d3e8a1-6c24-4f9b-8e07-3a91d6c4f258";

    static int TerraceWon(string file)
    {
        int code = PlayedOn(file);
        return code != 0 ? code : WithDoneEvents(file, "level2", kTerraceBattleEvent);
    }

    // The save of "terrace-won" with the sparring yard's battle below the terrace won too: the party walks
    // down through the terrace and the yard to the lookout without a fight.
    const string kYardBattleEvent = "7e2c9a41-5b86-4d03-a1f7-c4e8d2b69035";

    static int YardWon(string file)
    {
        int code = PlayedOn(file);
        return code != 0 ? code : WithDoneEvents(file, "level2", kTerraceBattleEvent, kYardBattleEvent);
    }

    // The save of "wing-won" with the grotto's battle up from the hall won too (and the prism ledge's up
    // from the grotto): the party walks up through the hall and the grotto (and east over the ledge)
    // without a fight.
    const string kGrottoBattleEvent = "3f6b2a91-7c4e-4d58-a0e2-5b19c8d47e36";
    const string kLedgeBattleEvent = "b4e1c7a2-5d93-4f08-9a6e-2c71d0f3e845";

    static int GrottoWon(string file, bool ledgeWon)
    {
        int code = WingWon(file, false);
        if (code != 0)
            return code;
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        var progress = SaveFormat.FromRecordText<ProgressData>(data.GetString(SaveNames.ProgressKey), out error);
        LevelRecord wing = progress.levelRecords[progress.levelIds.IndexOf("level2")];
        wing.doneEvents.Add(kGrottoBattleEvent);
        if (ledgeWon)
            wing.doneEvents.Add(kLedgeBattleEvent);
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
        return WriteSave(file, data);
    }

    // The first level played as "progress" leaves it, with the chapter's milestones 1 and 4 set.
    static int Milestones(string file)
    {
        int code = PlayedOn(file);
        if (code != 0)
            return code;
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        var progress = SaveFormat.FromRecordText<ProgressData>(data.GetString(SaveNames.ProgressKey), out error);
        progress.milestone1 = true;
        progress.milestone4 = true;
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
        return WriteSave(file, data);
    }

    // The whole chapter done: both levels completed with their doors, key, lock, chest and battles.
    static int Finished(string file)
    {
        var progress = new ProgressData();
        progress.unlockedNumbers.Add(1);
        progress.levelIds.Add("level1");
        var entrance = new LevelRecord { completed = true };
        entrance.openedDoors.Add("entrance-puzzle-door");
        entrance.collectedPickups.Add("entrance-key");
        entrance.openedObjects.Add("keep-end-chest");
        entrance.resolvedObjects.Add("battle");
        progress.levelRecords.Add(entrance);
        progress.levelIds.Add("level2");
        var hall = new LevelRecord { completed = true };
        hall.resolvedObjects.Add("battle");
        progress.levelRecords.Add(hall);
        progress.levelIds.Add("level3");
        progress.levelRecords.Add(new LevelRecord { completed = true });
        var data = new GameData();
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
        foreach (string member in new[] { "Hero", "Sage" })
        {
            var level = new CharacterLevelData { level = 3, xp = 52, rewardCounter = 2 };
            data.SetString(SaveNames.CharacterRecord1Prefix + member, SaveFormat.ToRecordText(level));
        }
        return WriteSave(file, data);
    }

    static int HallDone(string file)
    {
        var progress = new ProgressData();
        progress.unlockedNumbers.Add(1);
        progress.levelIds.Add("level1");
        // The keep's end's chest is the one thing of the first level found after it completes: taken
        // already, arriving there finds the whole level done.
        var entrance = new LevelRecord();
        entrance.openedObjects.Add("keep-end-chest");
        progress.levelRecords.Add(entrance);
        progress.levelIds.Add("level2");
        // Completed with its battle won: the whole of the level is done.
        var hall = new LevelRecord { completed = true };
        hall.resolvedObjects.Add("battle");
        progress.levelRecords.Add(hall);
        progress.levelIds.Add("level3");
        progress.levelRecords.Add(new LevelRecord { completed = true });
        var data = new GameData();
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
        return WriteSave(file, data);
    }
}
