// How the room samples start: frames at a fixed sixtieth of a second (so a run's frames are the same
// however loaded the machine is), the white squares they are drawn from, the save's utility on the
// sample's own object, and a level of their own as the progress's current one.
using Battle;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

public static class SampleStart
{
    const int kCaptureFramerate = 60;

    public static sp2dSpriteCollectionData Begin(GameObject host)
    {
        Time.captureFramerate = kCaptureFramerate;
        return Squares(host);
    }

    // The same, with the random sequence started from the seed.
    public static sp2dSpriteCollectionData Begin(GameObject host, int seed)
    {
        Time.captureFramerate = kCaptureFramerate;
        NorvoEngine.Random.seed = seed;
        return Squares(host);
    }

    static sp2dSpriteCollectionData Squares(GameObject host)
    {
        sp2dSpriteCollectionData collection = SampleSprites.WhiteSquares(SampleSquares.kPixels);
        host.AddComponent<SaveUtility>();
        return collection;
    }

    // The progress as the save holds it, with a new level of the key added and made the current one.
    public static GameProgress EnterLevel(string levelKey)
    {
        var level = ScriptableObject.CreateInstance<Level>();
        level.levelKey = levelKey;
        GameProgress progress = GameProgress.GetInstance();
        progress.LoadSaved();
        progress.AddLevel(level, false);
        progress.SetCurrentLevel(level);
        return progress;
    }
}
