// The replay checks' view of the game's save, through the game's own reader and writer (run with the
// game's assemblies on MONO_PATH):
//   ReplaySave.exe read FILE...      per file "FILE: room R; NAME level L (X experience); ..." (the saved
//                                    room and each character's level record), or "FILE damaged: REASON";
//                                    the exit code counts the damaged files
//   ReplaySave.exe int FILE KEY      "KEY = VALUE", the save's int entry (an item's count, say), or
//                                    "KEY absent"
//   ReplaySave.exe taken FILE        per character "NAME took ID ID ..." (the level-up rewards its record
//                                    has taken, in order) or "NAME took none"
//   ReplaySave.exe damage FOLDER     writes a whole save that continues in room 2 with the hero at level 2
//                                    (whole.dat) and damaged forms of it: cut short (truncated.dat), its
//                                    progress record not Base64 (bad-base64.dat), a later format version
//                                    (wrong-version.dat), a missing entry (missing-entry.dat), its room
//                                    declared and stored as a text (text-room.dat), a huge declared entry
//                                    count (huge-count.dat), a level list counting past its array
//                                    (long-list.dat) and a stats record under the hero's level key
//                                    (other-record.dat); the same save with its first level completed
//                                    (ahead.dat), more progress than the whole one, and the same damaged
//                                    forms of it (ahead-truncated.dat, ...); and key-value store files
//                                    holding that progress damaged (store-bad-base64, store-truncated,
//                                    store-long-list, store-other-record), as a number (store-number.dat)
//                                    or in a file whose entry runs past its end (store-cut.dat)
//   ReplaySave.exe progress FILE     writes a save of a game played on: the first level completed whole
//                                    (its entrance's door opened, its key taken, its chest opened: the
//                                    map's gold star), the second level open, the hero and the
//                                    mage at level 2 (29 experience) and 40 coins
//   ReplaySave.exe wing-won FILE     writes the save of "progress" with the second level's den and shade
//                                    hall battles won
//   ReplaySave.exe grotto-won FILE   writes the save of "wing-won" with the grotto's battle up from the
//                                    hall won too
//   ReplaySave.exe ledge-won FILE    writes the save of "grotto-won" with the prism ledge's battle up from
//                                    the grotto won too
//   ReplaySave.exe burrow-won FILE   writes the save of "wing-won" with the burrow's battle east of the
//                                    hall won too
//   ReplaySave.exe hollow-won FILE   writes the save of "burrow-won" with the bramble hollow's battle east
//                                    of the burrow won too
//   ReplaySave.exe briar-won FILE    writes the save of "hollow-won" with the briar run's battle east of the
//                                    hollow won too
//   ReplaySave.exe spire-won FILE    writes the save of "briar-won" with the prism spire's battle east of
//                                    the run won too
//   ReplaySave.exe hive-won FILE     writes the save of "spire-won" with the prism hive's battle east of
//                                    the spire won too
//   ReplaySave.exe cell-won FILE     writes the save of "hive-won" with the seer's cell's battle east of
//                                    the hive won too
//   ReplaySave.exe gaol-won FILE     writes the save of "cell-won" with the gaol's battle east of the cell
//                                    won too
//   ReplaySave.exe post-won FILE     writes the save of "gaol-won" with the guard post's battle east of the
//                                    gaol won too
//   ReplaySave.exe terrace-won FILE  writes the save of "progress" with the star terrace's battle down from
//                                    the spring chamber won
//   ReplaySave.exe hall-done FILE    writes a new game's save (a new game's party) whose second level is
//                                    completed and whose first is open, not yet completed, its last
//                                    room's chest opened, and the third completed: finishing the first
//                                    level completes every level
//   ReplaySave.exe market FILE       writes the save of "finished" with the third level open again, not
//                                    yet visited, the party's level-3 rewards taken and 40 coins
//   ReplaySave.exe market-met FILE   writes the save of "market" with the cellar keeper spoken to already
//   ReplaySave.exe badges FILE       writes the save of "market-met" whose party holds the sturdy and the keen
//                                    badges (items 20 and 21), neither worn, with the badge screen opened
//                                    once (its tutorial's key set)
//   ReplaySave.exe badge-worn FILE   writes the save of "badges" whose mage wears the sturdy badge in her
//                                    first slot
//   ReplaySave.exe watched FILE      writes the save of "market" with the watch's sentinel beaten, Vessa
//                                    waiting in the watch to be spoken to
//   ReplaySave.exe companion FILE    writes the save of "watched" on which Vessa has joined: her chime,
//                                    her words and her join done, her record at level 1 with the join's
//                                    card taken (reward 301, her frost): a party of three
//   ReplaySave.exe companion2 FILE   writes the save of "companion" with Vessa at level 2 (29
//                                    experience): she knows her volley (reward 302) too
//   ReplaySave.exe companion3 FILE   writes the save of "companion" with Vessa at level 3 (52
//                                    experience), her volley and her burst learned
//   ReplaySave.exe companion4 FILE   writes the save of "companion" with Vessa at level 4 (80
//                                    experience), her rain learned too
//   ReplaySave.exe loft-won FILE     writes the save of "companion" with the loft's slinger beaten too, so
//                                    the loft is quiet and its stair leads up into the shrine
//   ReplaySave.exe lanterns FILE     writes the save of "companion" whose party holds the shrine's lantern and
//                                    the chapel's candle badges (items 70 and 71), the mage wearing both
//   ReplaySave.exe throne-done FILE  writes the save of "chapel-done" whose prism throne's staged battle is
//                                    done too, so the throne is quiet and its east way leads on
//   ReplaySave.exe triad-won FILE    writes the save of "throne-done" whose triad hall's battle is won too,
//                                    so the hall is quiet and its stair leads up into the bell loft
//   ReplaySave.exe market-cleared FILE  writes the save of "badges" whose idol (with its badge and lesson)
//                                    and cellar ambush are done, so the pit and the cellar are quiet, and
//                                    whose bag holds two potions
//   ReplaySave.exe geode-won FILE    writes the save of "market-cleared" whose geode cave's battle is won,
//                                    so the cave is quiet and its way west leads into the shard hollow
//   ReplaySave.exe shard-won FILE    writes the save of "geode-won" whose shard hollow's battle is won too,
//                                    so its way west leads into the hive hollow
//   ReplaySave.exe hive-won-vessa FILE  writes the save of "shard-won" whose hive hollow's battle is won too,
//                                    so its way west leads into the stone hollow, and on which Vessa has
//                                    joined as on "companion": a party of three
//   ReplaySave.exe stone-won FILE    writes the save of "hive-won-vessa" whose stone hollow's battle is won
//                                    too, so the hollow is quiet, its chest still shut, and its way west
//                                    leads into the stone den
//   ReplaySave.exe den-won FILE      writes the save of "stone-won" whose stone den's battle is won too, so
//                                    the den is quiet and its way west leads into the gem hollow
//   ReplaySave.exe reward-left FILE  writes a new game's save whose hero and mage stand at level 2 (29
//                                    experience), the hero's reward taken and the mage's not: the game
//                                    was left while her level-up panel stood open
//   ReplaySave.exe levels FILE       "levels ID ID ..." (the levels the saved progress holds, in order) or
//                                    "levels none"
//   ReplaySave.exe seasoned FILE     writes a new game's save whose hero stands at level 7 (186 experience)
//                                    and mage at level 10 (317 experience), every level's reward taken:
//                                    each knows the moves its level table teaches up to there; the bag
//                                    holds an ether and two each of the elixir, remedy, tonic and charm
//   ReplaySave.exe veteran FILE      writes a new game's save whose hero and mage stand at level 10 (317
//                                    experience), every level's reward taken: the hero knows his arts
//                                    and the breaker's upgrade; the bag holds a revival
//   ReplaySave.exe elder FILE        writes a new game's save whose hero stands at level 10 (317
//                                    experience) and mage at level 11 (365 experience), every level's
//                                    reward taken: the mage knows the mend; the bag empty
//   ReplaySave.exe sage FILE         writes a new game's save whose hero stands at level 11 (365
//                                    experience) and mage at level 14 (524 experience), every level's
//                                    reward taken: the hero knows the scorch, the mage her wards, hexes
//                                    and rites; the bag empty
//   ReplaySave.exe knight FILE       writes a new game's save whose hero stands at level 12 (416
//                                    experience) and mage at level 15 (581 experience), every level's
//                                    reward taken: the hero knows his aid and his feats, the mage her
//                                    sunder; the bag empty
//   ReplaySave.exe supplied FILE     writes the save of "knight" with a glint (item 80) in the bag
//   ReplaySave.exe retreat FILE      writes a new game's save whose hero stands at level 13 (469
//                                    experience), his two glints taken and his retreat learned, the mage
//                                    as in "knight"
//   ReplaySave.exe trickster FILE    writes the save of "retreat" with the hero at level 14 (524
//                                    experience): he knows his tricks too
//   ReplaySave.exe market-retreat FILE  writes the save of "market-met" with the hero at level 13 as in
//                                    "retreat" (the bag as "market-met" leaves it)
//   ReplaySave.exe summoner FILE     writes the save of "market" with a spirit bell (item 95) in the bag
//   ReplaySave.exe level2 FILE       writes a new game's save whose hero and mage stand at level 2 (29
//                                    experience) with that level's rewards taken: the mage's is the
//                                    spark (reward 11 of her level table), the hero's come with the level
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using Battle;
using Persistence;
using World;

static class ReplaySave
{
    const string kRoomKey = "game_room"; // an int entry of the saves it writes, which the damaged forms change

    static int Main(string[] arguments)
    {
        SaveDataBinder.AllowRecordType(typeof(ProgressData));
        SaveDataBinder.AllowRecordType(typeof(LevelRecord));
        SaveDataBinder.AllowRecordType(typeof(CharacterLevelData));
        SaveDataBinder.AllowRecordType(typeof(CharacterStatsData));
        SaveDataBinder.AllowRecordType(typeof(CharacterBadgesData));
        if (arguments.Length >= 2 && arguments[0] == "read")
            return Read(arguments);
        if (arguments.Length == 3 && arguments[0] == "int")
            return ReadInt(arguments[1], arguments[2]);
        if (arguments.Length == 2 && arguments[0] == "taken")
            return Taken(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "damage")
            return Damage(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "level2")
            return LevelTwo(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "seasoned")
            return Seasoned(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "veteran")
            return Veteran(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "elder")
            return Elder(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "sage")
            return Sage(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "reward-left")
            return RewardLeft(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "knight")
            return Knight(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "supplied")
            return Supplied(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "retreat")
            return Retreat(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "trickster")
            return Trickster(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "progress")
            return PlayedOn(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "wing-won")
            return WingWon(arguments[1], false);
        if (arguments.Length == 2 && arguments[0] == "grotto-won")
            return GrottoWon(arguments[1], false);
        if (arguments.Length == 2 && arguments[0] == "ledge-won")
            return GrottoWon(arguments[1], true);
        if (arguments.Length == 2 && arguments[0] == "burrow-won")
            return WingWon(arguments[1], true);
        if (arguments.Length == 2 && arguments[0] == "hollow-won")
            return WingWon(arguments[1], true, 1);
        if (arguments.Length == 2 && arguments[0] == "briar-won")
            return WingWon(arguments[1], true, 2);
        if (arguments.Length == 2 && arguments[0] == "spire-won")
            return WingWon(arguments[1], true, 3);
        if (arguments.Length == 2 && arguments[0] == "hive-won")
            return WingWon(arguments[1], true, 4);
        if (arguments.Length == 2 && arguments[0] == "cell-won")
            return WingWon(arguments[1], true, 5);
        if (arguments.Length == 2 && arguments[0] == "gaol-won")
            return WingWon(arguments[1], true, 6);
        if (arguments.Length == 2 && arguments[0] == "post-won")
            return WingWon(arguments[1], true, 7);
        if (arguments.Length == 2 && arguments[0] == "terrace-won")
            return TerraceWon(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "yard-won")
            return YardWon(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "levels")
            return Levels(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "hall-done")
            return HallDone(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "finished")
            return Finished(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "market")
            return Market(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "market-met")
            return MarketMet(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "market-retreat")
            return MarketRetreat(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "summoner")
            return Summoner(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "badges")
            return Badges(arguments[1], false);
        if (arguments.Length == 2 && arguments[0] == "badge-worn")
            return Badges(arguments[1], true);
        if (arguments.Length == 2 && arguments[0] == "watched")
            return Watched(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "companion")
            return Companion(arguments[1], 1);
        if (arguments.Length == 2 && arguments[0] == "companion2")
            return Companion(arguments[1], 2);
        if (arguments.Length == 2 && arguments[0] == "companion3")
            return Companion(arguments[1], 3);
        if (arguments.Length == 2 && arguments[0] == "companion4")
            return Companion(arguments[1], 4);
        if (arguments.Length == 2 && arguments[0] == "loft-won")
            return LoftWon(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "lanterns")
            return Lanterns(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "market-cleared")
            return MarketCleared(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "geode-won")
            return GeodeWon(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "shard-won")
            return ShardWon(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "hive-won-vessa")
            return HiveWonWithVessa(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "stone-won")
            return StoneWon(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "den-won")
            return DenWon(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "chapel-done")
            return ChapelDone(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "throne-done")
            return ThroneDone(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "triad-won")
            return TriadWon(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "milestones")
            return Milestones(arguments[1]);
        Console.Error.WriteLine(
            "usage: ReplaySave.exe read FILE... | int FILE KEY | taken FILE | damage FOLDER | level2 FILE | reward-left FILE | seasoned FILE | veteran FILE | elder FILE | sage FILE | chapel-done FILE | throne-done FILE | triad-won FILE | grotto-won FILE | ledge-won FILE | knight FILE | trickster FILE | progress FILE | terrace-won FILE | yard-won FILE | wing-won FILE | burrow-won FILE | hollow-won FILE | loft-won FILE | lanterns FILE | briar-won FILE | spire-won FILE | hive-won FILE | cell-won FILE | gaol-won FILE | post-won FILE | hall-done FILE | finished FILE | market FILE | market-met FILE | badges FILE | badge-worn FILE | market-cleared FILE | geode-won FILE | shard-won FILE | hive-won-vessa FILE | stone-won FILE | den-won FILE | watched FILE | companion FILE | companion2 FILE | companion3 FILE | companion4 FILE | milestones FILE | levels FILE");
        return 2;
    }

    static int Read(string[] arguments)
    {
        int damaged = 0;
        for (int index = 1; index < arguments.Length; ++index)
        {
            string path = arguments[index];
            string error;
            GameData data = SaveFormat.Read(File.ReadAllBytes(path), out error);
            if (data != null)
                error = SaveFormat.FindDamagedRecord(data);
            if (error != null)
            {
                Console.WriteLine(path + " damaged: " + error);
                ++damaged;
                continue;
            }
            var parts = new List<string> { "marks " + Marks(data) };
            foreach (GameDataStringEntry entry in data.stringEntries)
            {
                if (!entry.key.StartsWith(SaveNames.CharacterRecord1Prefix, StringComparison.Ordinal))
                    continue;
                var level = SaveFormat.FromRecordText<CharacterLevelData>(entry.value, out error);
                parts.Add(entry.key.Substring(SaveNames.CharacterRecord1Prefix.Length) + " level " + level.level + " (" +
                          level.xp + " experience)");
            }
            foreach (GameDataStringEntry entry in data.stringEntries)
            {
                if (!entry.key.StartsWith(SaveNames.CharacterRecord3Prefix, StringComparison.Ordinal))
                    continue;
                var slots = SaveFormat.FromRecordText<CharacterBadgesData>(entry.value, out error);
                parts.Add(entry.key.Substring(SaveNames.CharacterRecord3Prefix.Length) + " wears " +
                          IdList(slots != null ? slots.badgeIds : null, "nothing"));
            }
            parts.Add("inventory " + Inventory(data));
            Console.WriteLine(path + ": " + string.Join("; ", parts.ToArray()));
        }
        return damaged;
    }

    static int ReadInt(string path, string key)
    {
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(path), out error);
        if (data == null)
        {
            Console.WriteLine(path + " damaged: " + error);
            return 1;
        }
        Console.WriteLine(data.HasKey(key) ? key + " = " + data.GetInt(key, 0) : key + " absent");
        return 0;
    }

    static int Taken(string path)
    {
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(path), out error);
        if (data == null)
        {
            Console.WriteLine(path + " damaged: " + error);
            return 1;
        }
        foreach (GameDataStringEntry entry in data.stringEntries)
        {
            if (!entry.key.StartsWith(SaveNames.CharacterRecord1Prefix, StringComparison.Ordinal))
                continue;
            var level = SaveFormat.FromRecordText<CharacterLevelData>(entry.value, out error);
            Console.WriteLine(entry.key.Substring(SaveNames.CharacterRecord1Prefix.Length) + " took " +
                              IdList(level != null ? level.taken : null, "none"));
        }
        return 0;
    }

    // The ids, space-separated, or `none` for an empty or missing list.
    static string IdList(List<int> ids, string none)
    {
        if (ids == null || ids.Count == 0)
            return none;
        var texts = new List<string>();
        foreach (int id in ids)
            texts.Add(id.ToString());
        return string.Join(" ", texts.ToArray());
    }

    // The save's folder made when missing, then the save written.
    static int WriteSave(string file, GameData data)
    {
        Directory.CreateDirectory(Path.GetDirectoryName(Path.GetFullPath(file)));
        File.WriteAllBytes(file, SaveFormat.Write(data));
        return 0;
    }

    // What the inventory keeps, sorted: its currency and cap as name=value, the count of every item held
    // as item<id>=count; "none" for a save without any.
    static string Inventory(GameData data)
    {
        const string prefix = "inventory_";
        string countPrefix = InventoryState.kItemCountPrefix, seenPrefix = InventoryState.kItemSeenPrefix;
        var entries = new List<string>();
        foreach (GameDataIntEntry entry in data.intEntries)
            if (entry.key.StartsWith(prefix, StringComparison.Ordinal))
                entries.Add(entry.key.Substring(prefix.Length) + "=" + entry.value);
            else if (entry.key.StartsWith(countPrefix, StringComparison.Ordinal) &&
                     !entry.key.StartsWith(seenPrefix, StringComparison.Ordinal) && entry.value != 0)
                entries.Add(entry.key + "=" + entry.value);
        entries.Sort(StringComparer.Ordinal);
        return entries.Count > 0 ? string.Join(" ", entries.ToArray()) : "none";
    }

    // What the level records keep, each as kind:id and sorted: the doors opened, the keys taken, the
    // locks opened, the objects opened (chests) and the events done; "none" for a save without any.
    static string Marks(GameData data)
    {
        string error;
        string text = data.GetString(SaveNames.ProgressKey);
        ProgressData progress = text != null ? SaveFormat.FromRecordText<ProgressData>(text, out error) : null;
        var marks = new List<string>();
        if (progress != null)
            for (int index = 0; index < progress.levelRecords.Count; ++index)
            {
                LevelRecord record = progress.levelRecords[index];
                if (record == null)
                    continue;
                if (record.completed && index < progress.levelIds.Count)
                    marks.Add("completed:" + progress.levelIds[index]);
                AddMarks(marks, "door", record.openedDoors);
                AddMarks(marks, "key", record.collectedPickups);
                AddMarks(marks, "lock", record.unlockedLocks);
                AddMarks(marks, "opened", record.openedObjects);
                AddMarks(marks, "event", record.doneEvents);
            }
        marks.Sort(StringComparer.Ordinal);
        return marks.Count > 0 ? string.Join(" ", marks.ToArray()) : "none";
    }

    static void AddMarks(List<string> marks, string kind, List<string> ids)
    {
        if (ids != null)
            foreach (string id in ids)
                marks.Add(kind + ":" + id);
    }

    static int Damage(string folder)
    {
        Directory.CreateDirectory(folder);
        var progress = new ProgressData();
        progress.unlockedNumbers.Add(1); // chapter 1 is open from a new game on, so its chooser page opens
        progress.levelIds.Add("level1");
        progress.levelRecords.Add(new LevelRecord());
        GameData whole = WholeSave(progress);
        WriteForms(folder, "", whole, progress);

        var aheadProgress = new ProgressData();
        aheadProgress.unlockedNumbers.Add(1);
        aheadProgress.levelIds.Add("level1");
        aheadProgress.levelRecords.Add(new LevelRecord { completed = true });
        WriteForms(folder, "ahead-", WholeSave(aheadProgress), aheadProgress);
        File.Move(Path.Combine(folder, "ahead-whole.dat"), Path.Combine(folder, "ahead.dat"));

        string aheadText = SaveFormat.ToRecordText(aheadProgress);
        WriteStore(folder, "bad-base64", 3, "%%% no Base64 here %%%");
        WriteStore(folder, "truncated", 3, aheadText.Substring(0, aheadText.Length / 2));
        WriteStore(folder, "long-list", 3, LevelListCountingPastItsArray(aheadProgress));
        WriteStore(folder, "other-record", 3, SaveFormat.ToRecordText(new CharacterStatsData()));
        WriteStore(folder, "number", 1, "7");
        string cut = StoreEntry(3, aheadText);
        File.WriteAllText(Path.Combine(folder, "store-cut.dat"), cut.Substring(0, cut.Length - 10));
        return 0;
    }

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

    static int Levels(string path)
    {
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(path), out error);
        if (data == null)
        {
            Console.WriteLine(path + " damaged: " + error);
            return 1;
        }
        string text = data.GetString(SaveNames.ProgressKey);
        ProgressData progress = text != null ? SaveFormat.FromRecordText<ProgressData>(text, out error) : null;
        bool any = progress != null && progress.levelIds.Count > 0;
        Console.WriteLine("levels " + (any ? string.Join(" ", progress.levelIds.ToArray()) : "none"));
        return 0;
    }

    // A save that continues in room 2 with the hero at level 2 and the given progress.
    static GameData WholeSave(ProgressData progress)
    {
        var data = new GameData();
        data.SetInt(kRoomKey, 2);
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
        var hero = new CharacterLevelData();
        hero.level = 2;
        hero.xp = 29;
        data.SetString(SaveNames.CharacterRecord1Prefix + "Hero", SaveFormat.ToRecordText(hero));
        return data;
    }

    // The whole save as PREFIX + "whole.dat" and its damaged forms beside it.
    static void WriteForms(string folder, string prefix, GameData data, ProgressData progress)
    {
        byte[] whole = SaveFormat.Write(data);
        File.WriteAllBytes(Path.Combine(folder, prefix + "whole.dat"), whole);

        byte[] truncated = new byte[whole.Length / 2];
        Array.Copy(whole, truncated, truncated.Length);
        File.WriteAllBytes(Path.Combine(folder, prefix + "truncated.dat"), truncated);

        GameData badBase64 = SaveFormat.Read(whole, out _);
        badBase64.SetString(SaveNames.ProgressKey, "%%% no Base64 here %%%");
        File.WriteAllBytes(Path.Combine(folder, prefix + "bad-base64.dat"), SaveFormat.Write(badBase64));

        GameData missing = SaveFormat.Read(whole, out _);
        missing.stringEntries.Insert(0, null);
        File.WriteAllBytes(Path.Combine(folder, prefix + "missing-entry.dat"), SaveFormat.Write(missing));
        File.WriteAllBytes(Path.Combine(folder, prefix + "text-room.dat"), RoomAsText(whole));
        File.WriteAllBytes(Path.Combine(folder, prefix + "huge-count.dat"), HugeEntryCount(whole));

        GameData longList = SaveFormat.Read(whole, out _);
        longList.SetString(SaveNames.ProgressKey, LevelListCountingPastItsArray(progress));
        File.WriteAllBytes(Path.Combine(folder, prefix + "long-list.dat"), SaveFormat.Write(longList));

        GameData otherRecord = SaveFormat.Read(whole, out _);
        otherRecord.SetString(SaveNames.CharacterRecord1Prefix + "Hero", SaveFormat.ToRecordText(new CharacterStatsData()));
        File.WriteAllBytes(Path.Combine(folder, prefix + "other-record.dat"), SaveFormat.Write(otherRecord));

        var stream = new MemoryStream();
        var formatter = new BinaryFormatter();
        formatter.Binder = new SaveDataBinder();
        formatter.Serialize(stream, new LaterVersion(data));
        File.WriteAllBytes(Path.Combine(folder, prefix + "wrong-version.dat"), stream.ToArray());
    }

    // One entry of the local cloud's key-value file under the progress key: "<type> <key length> <value
    // length>\n<key><value>\n" (type 1 a number, 3 a text).
    static string StoreEntry(int type, string value)
    {
        return type + " " + SaveNames.ProgressKey.Length + " " + value.Length + "\n" + SaveNames.ProgressKey + value + "\n";
    }

    static void WriteStore(string folder, string kind, int type, string value)
    {
        File.WriteAllText(Path.Combine(folder, "store-" + kind + ".dat"), StoreEntry(type, value));
    }

    static int IndexOf(byte[] bytes, byte[] part, int from)
    {
        for (int index = from; index + part.Length <= bytes.Length; ++index)
        {
            int matched = 0;
            while (matched < part.Length && bytes[index + matched] == part[matched])
                ++matched;
            if (matched == part.Length)
                return index;
        }
        throw new InvalidOperationException("the formatter no longer writes what the damage expects");
    }

    static byte[] Text(string text)
    {
        var stream = new MemoryStream();
        new BinaryWriter(stream).Write(text);
        return stream.ToArray();
    }

    static byte[] Join(params byte[][] parts)
    {
        var stream = new MemoryStream();
        foreach (byte[] part in parts)
            stream.Write(part, 0, part.Length);
        return stream.ToArray();
    }

    static byte[] Slice(byte[] bytes, int from, int to)
    {
        var part = new byte[to - from];
        Array.Copy(bytes, from, part, 0, part.Length);
        return part;
    }

    // The integer entry's value declared as a text and stored as one: the formatter would hand the
    // text to the integer field's setter. The save's one integer entry, the room, is the first.
    static byte[] RoomAsText(byte[] whole)
    {
        int types = IndexOf(whole, Join(Text("value"), new byte[] { 1, 0, 8 }), IndexOf(whole, Text("Persistence.GameDataIntEntry"), 0));
        int kinds = types + Text("value").Length;
        // After the kinds: the library id, the key's string record (kind, id, text), the value.
        int value = kinds + 3 + 4 + 1 + 4 + Text(kRoomKey).Length;
        return Join(Slice(whole, 0, kinds), new byte[] { 1, 1 }, Slice(whole, kinds + 3, value), new byte[] { 6 },
                    BitConverter.GetBytes(1000), Text("two"), Slice(whole, value + 4, whole.Length));
    }

    // The text entries' array declaring 2^31 - 1 elements, which the formatter would allocate at once.
    static byte[] HugeEntryCount(byte[] whole)
    {
        byte[] bytes = (byte[])whole.Clone();
        int element = IndexOf(bytes, Join(new byte[] { 4 }, Text("Persistence.GameDataStringEntry")), 0);
        BitConverter.GetBytes(int.MaxValue).CopyTo(bytes, element - 4);
        return bytes;
    }

    // The progress record with its level list counting 9 over an array of 4: it reads, and fails at use.
    static string LevelListCountingPastItsArray(ProgressData progress)
    {
        byte[] bytes = Convert.FromBase64String(SaveFormat.ToRecordText(progress));
        // The first list of texts is the level list: after its member types, its array's reference and
        // its count.
        byte[] types = Join(Text("_size"), Text("_version"), new byte[] { 6, 0, 0, 8, 8 });
        int at = IndexOf(bytes, types, 0) + types.Length + 5;
        BitConverter.GetBytes(9).CopyTo(bytes, at);
        return Convert.ToBase64String(bytes);
    }

    // The same entries as a GameData under the next format version, as a later build would write them.
    [Serializable]
    class LaterVersion : ISerializable
    {
        readonly GameData data;

        public LaterVersion(GameData data) { this.data = data; }

        public void GetObjectData(SerializationInfo info, StreamingContext context)
        {
            info.SetType(typeof(GameData));
            info.AddValue(SaveNames.FormatVersionMember, SaveNames.FormatVersion + 1);
            info.AddValue(SaveNames.StringEntriesMember, data.stringEntries.ToArray());
            info.AddValue(SaveNames.IntEntriesMember, data.intEntries.ToArray());
        }
    }
}
