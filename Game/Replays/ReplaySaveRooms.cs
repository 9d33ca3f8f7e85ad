// The replay save tool's saves for the replays that start in a room (--start-at-room): each holds what
// the road to that room leaves in the save, so the room plays as it does at the road's end.
using Persistence;
using World;

static partial class ReplaySave
{
    // A new game walked to the first level's guard hall: the level open, its entrance's puzzle door
    // opened, its key taken and the lock opened with it; the party as a new game makes it.
    static int HallReached(string file)
    {
        var progress = new ProgressData();
        progress.unlockedNumbers.Add(1);
        progress.levelIds.Add("level1");
        var entrance = new LevelRecord();
        entrance.openedDoors.Add("entrance-puzzle-door");
        entrance.collectedPickups.Add("entrance-key");
        entrance.unlockedLocks.Add("entrance-lock");
        progress.levelRecords.Add(entrance);
        var data = new GameData();
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
        return WriteSave(file, data);
    }
}
