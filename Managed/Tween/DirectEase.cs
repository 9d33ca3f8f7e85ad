// The eases a plug-in calls by name rather than through its ease delegate: the default and the other
// cheap polynomial eases, where the delegate's call costs as much as the ease itself on this runtime.
// A plug-in keeps the one matching its delegate (None for every other ease, a curve or a flipped in-out
// ease) and both always give the same value.
internal enum DirectEase
{
    None = 0,
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
}
