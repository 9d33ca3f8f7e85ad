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
//   ReplaySave.exe gallery-won FILE  writes the save of "market-cleared" whose armoury's and gallery's
//                                    battles are won (ReplaySaveGallery.cs)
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
//   ReplaySave.exe hall-reached FILE  writes a new game's save walked to the first level's guard hall: the
//                                    entrance's puzzle door opened, its key taken and its lock opened
//   ReplaySave.exe hall-won FILE     writes the save of "hall-reached" whose hall's battle is won too: the
//                                    entrance's lesson done, the party at level 2 with its rewards taken
//   ReplaySave.exe exit-reached FILE  writes the save of "hall-done" whose first level is walked to its
//                                    keep's end as the road walks it, everything but the exit done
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

static partial class ReplaySave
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
        if (arguments.Length == 2 && arguments[0] == "market-poor")
            return MarketPoor(arguments[1]);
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
        if (arguments.Length == 2 && arguments[0] == "gallery-won")
            return GalleryWon(arguments[1]);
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
        if (arguments.Length == 2 && arguments[0] == "hall-reached")
            return HallReached(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "hall-won")
            return HallWon(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "exit-reached")
            return ExitReached(arguments[1]);
        if (arguments.Length == 2 && arguments[0] == "milestones")
            return Milestones(arguments[1]);
        Console.Error.WriteLine(
            "usage: ReplaySave.exe read FILE... | int FILE KEY | taken FILE | damage FOLDER | level2 FILE | reward-left FILE | seasoned FILE | veteran FILE | elder FILE | sage FILE | chapel-done FILE | throne-done FILE | triad-won FILE | grotto-won FILE | ledge-won FILE | knight FILE | trickster FILE | progress FILE | terrace-won FILE | yard-won FILE | wing-won FILE | burrow-won FILE | hollow-won FILE | loft-won FILE | lanterns FILE | briar-won FILE | spire-won FILE | hive-won FILE | cell-won FILE | gaol-won FILE | post-won FILE | hall-done FILE | finished FILE | market FILE | market-met FILE | badges FILE | badge-worn FILE | market-cleared FILE | gallery-won FILE | geode-won FILE | shard-won FILE | hive-won-vessa FILE | stone-won FILE | den-won FILE | watched FILE | companion FILE | companion2 FILE | companion3 FILE | companion4 FILE | milestones FILE | hall-reached FILE | hall-won FILE | exit-reached FILE | levels FILE");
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
}
