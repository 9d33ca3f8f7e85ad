// The replay save tool's saves of the keep's market, the third level ("market" and every save made
// from it: the companion, the badges, the loft, the shrine and chapel, the throne and the triad hall,
// the cleared market and its hollows; ReplaySave.cs lists them).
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
    // The whole chapter's first two levels done, the third (the keep's market) open and not yet visited,
    // the party's level-3 rewards taken and 40 coins in the purse.
    static int Market(string file)
    {
        Finished(file);
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        var progress = SaveFormat.FromRecordText<ProgressData>(data.GetString(SaveNames.ProgressKey), out error);
        progress.levelRecords[progress.levelIds.IndexOf("level3")] = new LevelRecord();
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
        data.SetInt(InventoryState.kCurrencyKey, 40);
        foreach (string member in new[] { "Hero", "Sage" })
        {
            var level = new CharacterLevelData { level = 3, xp = 52, rewardCounter = 3 };
            data.SetString(SaveNames.CharacterRecord1Prefix + member, SaveFormat.ToRecordText(level));
        }
        return WriteSave(file, data);
    }

    // The market's cellar keeper speaks on the party's first arrival there, before its ambush: a save on
    // which he has spoken starts the cellar at its ambush.
    const string kCellarKeeperEvent = "5d2f8a63-91c4-4e7b-a0d6-3b8e7f14c952";

    static int MarketMet(string file)
    {
        Market(file);
        return WithDoneEvents(file, "level3", kCellarKeeperEvent);
    }

    // The save of "market" with the spirit bell the market's counter sells once its ether is bought.
    const int kSpiritBellItem = 95;

    static int Summoner(string file)
    {
        Market(file);
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        data.SetInt(InventoryState.kItemCountPrefix + kSpiritBellItem, 1);
        return WriteSave(file, data);
    }

    // The save of "market-met" with the hero at level 13, his glints taken and his retreat learned.
    static int MarketRetreat(string file)
    {
        MarketMet(file);
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        data.SetString(SaveNames.CharacterRecord1Prefix + "Hero", SaveFormat.ToRecordText(HeroAtThirteen()));
        return WriteSave(file, data);
    }

    const string kWatchSentinelEvent = "5d2f8a63-94c1-4e7b-a8d0-3b6e17c9f452";
    const string kLoftSlingerEvent = "a8c41e95-27d3-4b6f-9e10-c5f2d7843b69";
    // Vessa's story in the watch: her chime, her words and her join.
    static readonly string[] kVessaEvents = { "c3a91e57-2b64-4f08-9d1e-6a7b05f4e2c8",
                                              "8e0d4b92-6f1a-4c37-b5e8-21d9c7a6f340",
                                              "f17b2c05-83d9-4e6a-a4c2-9b0e58d1a736" };

    const int kVessaFrostReward = 301;
    const int kVessaVolleyReward = 302;
    const int kVessaBurstReward = 303;

    static int Watched(string file) { return MarketWithEvents(file, kWatchSentinelEvent); }

    // Vessa at level 1 as her join leaves her, at level 2 with its volley, or at level 3 with its burst.
    static int Companion(string file, int vessaLevel)
    {
        var events = new List<string> { kWatchSentinelEvent };
        events.AddRange(kVessaEvents);
        MarketWithEvents(file, events.ToArray());
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        var level = new CharacterLevelData { level = vessaLevel, xp = vessaLevel > 3 ? 80 : vessaLevel > 2 ? 52 : vessaLevel > 1 ? 29 : 0,
                                             rewardCounter = vessaLevel };
        level.taken.Add(kVessaFrostReward);
        if (vessaLevel > 1)
            level.taken.Add(kVessaVolleyReward);
        if (vessaLevel > 2)
            level.taken.Add(kVessaBurstReward);
        data.SetString(SaveNames.CharacterRecord1Prefix + "Warden", SaveFormat.ToRecordText(level));
        return WriteSave(file, data);
    }

    static int LoftWon(string file)
    {
        Companion(file, 1);
        return WithDoneEvents(file, "level3", kLoftSlingerEvent);
    }

    static int Lanterns(string file)
    {
        Companion(file, 1);
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        data.SetInt(InventoryState.kItemCountPrefix + "70", 1);
        data.SetInt(InventoryState.kItemCountPrefix + "71", 1);
        data.SetInt("badges_unlocked", 1);
        var slots = new CharacterBadgesData();
        slots.badgeIds.Add(70);
        slots.badgeIds.Add(71);
        data.SetString(SaveNames.CharacterRecord3Prefix + "Sage", SaveFormat.ToRecordText(slots));
        return WriteSave(file, data);
    }

    // The save of "loft-won" with the shrine's and the chapel's scenes done and their two badges kept.
    static readonly string[] kShrineAndChapelEvents = {
        "3f9a6c21-58d4-4b07-a2e9-71c5d08b4e36", "d6a1f3c8-2e95-4b70-8c4d-19f7e2a5b063",
        "b81d4e07-6c2a-49f3-9e15-2a7c60d9f4b1", "5c07e2d9-a43f-4b18-8d6e-f2913b7a05c4",
        "e04b7d93-1f26-4c85-b3a9-8d62f05c17e2", "71c3a5f8-0d9e-4e62-b4a7-c95e2b18d063",
        "9b3e5d72-46a1-4c08-bf29-e0c7a8d41f56" };

    static int ChapelDone(string file)
    {
        LoftWon(file);
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        AddDoneEvents(data, "level3", kShrineAndChapelEvents);
        data.SetInt(InventoryState.kItemCountPrefix + "70", 1);
        data.SetInt(InventoryState.kItemCountPrefix + "71", 1);
        return WriteSave(file, data);
    }

    // The prism throne's staged battle (Tables/PrismThrone.part).
    const string kThroneBattle = "8c3e1f52-7a94-4d06-b1e8-52f09c6a3d17";

    static int ThroneDone(string file)
    {
        ChapelDone(file);
        return WithDoneEvents(file, "level3", kThroneBattle);
    }

    // The triad hall's battle (Tables/MarketTriadRoom.part).
    const string kTriadBattle = "3d7b2e90-5c1a-4f6e-9b84-71a2c0e5d3f6";

    static int TriadWon(string file)
    {
        ThroneDone(file);
        return WithDoneEvents(file, "level3", kTriadBattle);
    }

    // The save of "market" with the third level's events given done.
    static int MarketWithEvents(string file, params string[] events)
    {
        Market(file);
        return WithDoneEvents(file, "level3", events);
    }

    // The save in the file with the events given done in the level given.
    static int WithDoneEvents(string file, string levelId, params string[] events)
    {
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        AddDoneEvents(data, levelId, events);
        return WriteSave(file, data);
    }

    static void AddDoneEvents(GameData data, string levelId, IEnumerable<string> events)
    {
        string error;
        var progress = SaveFormat.FromRecordText<ProgressData>(data.GetString(SaveNames.ProgressKey), out error);
        progress.levelRecords[progress.levelIds.IndexOf(levelId)].doneEvents.AddRange(events);
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
    }

    static int Badges(string file, bool sturdyWorn)
    {
        MarketMet(file);
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        data.SetInt(InventoryState.kItemCountPrefix + "20", 1);
        data.SetInt(InventoryState.kItemCountPrefix + "21", 1);
        data.SetInt("badges_unlocked", 1); // the badge screen's key, as its tutorial sets it
        if (sturdyWorn)
        {
            var slots = new CharacterBadgesData();
            slots.badgeIds.Add(20);
            slots.badgeIds.Add(-1);
            data.SetString(SaveNames.CharacterRecord3Prefix + "Sage", SaveFormat.ToRecordText(slots));
        }
        return WriteSave(file, data);
    }

    // The idol's rising, its badge and the badge lesson in the pit, and the cellar's ambush.
    static readonly string[] kMarketBattles = {
        "7e3b9c41-2a6d-4f85-b0c7-95d1e8a4f263", "67629054-f6ab-4352-8d64-93253b5530f7",
        "321efa3d-cc4c-49b9-a400-221adb24439e", "c4e81f27-5b3a-4d96-8e02-7a6f1d93b5c8" };

    static int MarketCleared(string file)
    {
        Badges(file, false);
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        AddDoneEvents(data, "level3", kMarketBattles);
        data.SetInt(InventoryState.kItemCountPrefix + "1", 2);
        return WriteSave(file, data);
    }

    // The battle events of the geode cave (Tables/MarketGeodeRoom.part) and the shard hollow
    // (Rooms/MarketShardHollow.part).
    const string kGeodeBattle = "8f3a61d2-c47e-4b95-a0d3-29e6b7f1c548";
    const string kShardBattle = "34cbc016-ef81-4516-9c10-7669091f4067";

    static int GeodeWon(string file)
    {
        MarketCleared(file);
        return WithDoneEvents(file, "level3", kGeodeBattle);
    }

    static int ShardWon(string file)
    {
        GeodeWon(file);
        return WithDoneEvents(file, "level3", kShardBattle);
    }

    // The hive hollow's battle event (Rooms/MarketShardHollow.part).
    const string kHiveBattle = "acd8bffb-4a63-4185-a8a0-9077d5b40ae8";

    static int HiveWonWithVessa(string file)
    {
        ShardWon(file);
        var events = new List<string> { kHiveBattle, kWatchSentinelEvent };
        events.AddRange(kVessaEvents);
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        AddDoneEvents(data, "level3", events);
        var level = new CharacterLevelData { level = 1, xp = 0, rewardCounter = 1 };
        level.taken.Add(kVessaFrostReward);
        data.SetString(SaveNames.CharacterRecord1Prefix + "Warden", SaveFormat.ToRecordText(level));
        return WriteSave(file, data);
    }

    // The stone hollow's battle event (Rooms/MarketStoneHollow.part).
    const string kStoneHollowBattle = "d3d89d40-cc5f-4f2e-aaa3-7e153be9a8c3";

    static int StoneWon(string file)
    {
        HiveWonWithVessa(file);
        return WithDoneEvents(file, "level3", kStoneHollowBattle);
    }

    // The stone den's battle event (Rooms/MarketStoneDen.part).
    const string kStoneDenBattle = "5b0e7c2a-93d4-4f61-a8e2-1c6f0d7b3a95";

    static int DenWon(string file)
    {
        StoneWon(file);
        return WithDoneEvents(file, "level3", kStoneDenBattle);
    }
}
