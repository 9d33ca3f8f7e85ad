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

    // The platform's fingers and accelerometer samples, as the shell hands them to the engine.
    static class DeviceInput
    {
        // Points of a 320 x 480 main view; the touch snapshot holds the finger at once.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Touch(int finger, int phase, float x, float y);
        // Fingers 0 and 1 on the glass together, in the same points.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void TwoTouches(int phase0, float x0, float y0, int phase1, float x1, float y1);
        // Fingers 0 to count - 1 together in one phase, on a row from (x, y) in steps of step points.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Fingers(int count, int phase, float x, float y, float step);
        // The mouse pointer at screen pixels, origin bottom left; its buttons are keys 323 and on.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Mouse(float x, float y);
        // An input step without fingers.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Step();
        // A key (its key code) held down or let go; it stays held until let go.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Key(int code, bool pressed);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Accelerate(float x, float y, float z, double timestamp);
    }

    // The primary pointer (mouse button 0, which a touch simulates). Down before a frame makes that
    // frame's GetMouseButtonDown (0) true; it stays held until Up.
    static class Pointer
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Down(float x, float y);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Up();

        // One frame with a press in it, released after it.
        public static void Tap(float secondsPerFrame)
        {
            Down(0f, 0f);
            Frames.Run(1, secondsPerFrame);
            Up();
        }
    }

    // Every internal-call name the engine registered, in registration order.
    // Animator controllers built by the host, and the animator bindings' own list of names.
    static class AnimatorHost
    {
        // Layer 0 "Base Layer" plays "Idle" then "Walk"; layers 1 and 2 hold "Attack" and "Block".
        // Parameters: "Speed" float, "Jump" trigger, "Grounded" bool, "Count" int.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern NorvoEngine.RuntimeAnimatorController MakeController();
        // The same controller listing these clips.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern NorvoEngine.RuntimeAnimatorController MakeControllerWithClips(NorvoEngine.AnimationClip[] clips);
        // The same controller with its base layer's two states named as given.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern NorvoEngine.RuntimeAnimatorController MakeControllerWithBaseStates(string first, string second);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] BindingNames();
    }

    // The lines the gizmo operations handed the native side.
    static class GizmoLines
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Count();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Last(out NorvoEngine.Vector3 from, out NorvoEngine.Vector3 to);
    }

    static class Registry
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] Names();
    }

    // The preferences' file: a test's own one (empty: the default again) and whether the file holds a key.
    static class Prefs
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UseFile(string path);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FileHolds(string key);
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

    // Thread-checking builds run the test assemblies with the collector switched off (GC_DONT_GC), where
    // nothing is ever finalised: a test that checks finalisers steps aside there, and a run of its
    // fixture alone with collections checks it.
    static class CollectingRun
    {
        public static void Require()
        {
            if (!string.IsNullOrEmpty(System.Environment.GetEnvironmentVariable("GC_DONT_GC")))
                NUnit.Framework.Assert.Ignore("the collector is switched off in this run (GC_DONT_GC)");
        }
    }

    // Replaces the engine's local Game Center with a signed-out one that knows these leaderboards.
    static class GameCenterSetup
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UseBoards(string[] categories);
    }
}
