// Which engine step advances a tween.
public enum LerpworkUpdateKind
{
    Update = 0,
    LateUpdate = 1,
    FixedUpdate = 2,
    // Advanced by the host's own routine on real time, so it also runs while the time scale is 0.
    RealTime = 3,
}
