using NorvoEngine;

namespace SpriteToolkit
{
    // The UI's own frame time: it keeps running while the game is paused or slowed, so menus animate in a
    // paused battle. The UI manager advances it once a frame.
    public static class sp2dUIClock
    {
        const float kPausedTimeScale = 0.001f;
        const float kLongestPausedStep = 0.06666667f; // seconds: 1/15 s, so a stall does not jump menus

        static float deltaTime = 1f / 60f;
        static double lastRealtime;

        public static float DeltaTime { get { return deltaTime; } }

        public static void Init()
        {
            lastRealtime = Time.realtimeSinceStartup;
            deltaTime = Time.maximumDeltaTime;
        }

        public static void Update()
        {
            float now = Time.realtimeSinceStartup;
            Step(now, Time.deltaTime, Time.timeScale);
        }

        // One update given the real time, the engine's frame delta and its time scale (split out so the
        // rule can be checked without a frame).
        public static void Step(float realtime, float frameDelta, float timeScale)
        {
            if (timeScale < kPausedTimeScale)
                deltaTime = Mathf.Min(kLongestPausedStep, (float)(realtime - lastRealtime));
            else
                deltaTime = frameDelta / timeScale;
            lastRealtime = realtime;
        }
    }
}
