// The replay save tool's saves for the first level's rooms past its guard hall (--start-at-room): the road
// there leaves the hall's battle won, so the level's exit finds every part of it but the chest done.
using System.IO;
using Battle;
using Persistence;
using World;

static partial class ReplaySave
{
    const string kEntranceLessonEvent = "4f1c8a52-9d3e-4b6a-8e27-5a0d3c9b1f64";
    const string kGuardHallBattleEvent = "9b4e2d17-5c3a-4f08-a6e1-2d7c5b8f0a94";

    // A new game played through the first level's guard hall, the keep's end's chest still shut.
    static int HallWon(string file)
    {
        GameData data = FirstLevelOpen(new CharacterLevelData(), new CharacterLevelData());
        WalkPastGuardHall(data);
        return WriteSave(file, data);
    }

    // The save of "hall-done" whose first level is walked to its keep's end as the road walks it, so the
    // exit completes the level whole and, with it, every level.
    static int ExitReached(string file)
    {
        int code = HallDone(file);
        if (code != 0)
            return code;
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        WalkPastGuardHall(data);
        return WriteSave(file, data);
    }

    // What the road through the first level's guard hall leaves: the entrance's puzzle door opened, its
    // key taken and the lock opened, the lesson and the hall's battle done, and the party at level 2 (the
    // hero 40 experience, the mage 30) with both level-ups' rewards taken, as the won battle leaves them.
    static void WalkPastGuardHall(GameData data)
    {
        GameData party = FirstLevelOpen(new CharacterLevelData { level = 2, xp = 40, rewardCounter = 2 },
                                        new CharacterLevelData { level = 2, xp = 30, rewardCounter = 2 });
        foreach (string member in new[] { "Hero", "Sage" })
            data.SetString(SaveNames.CharacterRecord1Prefix + member,
                           party.GetString(SaveNames.CharacterRecord1Prefix + member));
        string error;
        var progress = SaveFormat.FromRecordText<ProgressData>(data.GetString(SaveNames.ProgressKey), out error);
        LevelRecord entrance = progress.levelRecords[progress.levelIds.IndexOf("level1")];
        entrance.openedDoors.Add("entrance-puzzle-door");
        entrance.collectedPickups.Add("entrance-key");
        entrance.unlockedLocks.Add("entrance-lock");
        entrance.doneEvents.Add(kEntranceLessonEvent);
        entrance.doneEvents.Add(kGuardHallBattleEvent);
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
    }
}
