// How a tween with several loops runs them.
public enum LerpworkLoopKind
{
    Restart = 0,
    // Every second loop runs mirrored.
    PingPong = 1,
    // As PingPong, and a single-target tween also mirrors its ease on the mirrored loops.
    PingPongMirrored = 2,
    // Each loop continues from where the previous one ended.
    Incremental = 3,
}
