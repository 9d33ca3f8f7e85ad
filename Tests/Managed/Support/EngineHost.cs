using System.Runtime.CompilerServices;

namespace NorvoTests
{
    // The engine test host's frame loop: each frame first advances the engine's clock by the given seconds.
    static class Frames
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Run(int count, float secondsPerFrame);

        public static void Run(int count) { Run(count, 1.0f / 30.0f); }
    }

    // Every internal-call name the engine registered, in registration order.
    static class Registry
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] Names();
    }

    // Entries of the engine's resources container, added by a test (never removed: use fresh paths).
    static class ResourceEntries
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Add(string lowerCasePath, NorvoEngine.Object asset);
    }

    // The bytes of an uncompressed asset bundle holding one text asset per name; the first is the main asset.
    static class Bundles
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] Make(string[] names, string[] texts);
    }

    // Replaces the engine's local Game Center with a signed-out one that knows these leaderboards.
    static class GameCenterSetup
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UseBoards(string[] categories);
    }
}
