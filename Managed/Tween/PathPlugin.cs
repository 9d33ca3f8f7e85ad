using NorvoEngine;

// The plug-in that moves a target along a path. Only what a tweener's partial-path calls use is here
// so far; the path plug-in itself completes it.
public abstract class PathPlugin : LerpworkPlugin
{
    protected PathPlugin(object endValue, bool isRelative) : base(endValue, isRelative) { }
    protected PathPlugin(object endValue, EaseKind easeKind, bool isRelative) : base(endValue, easeKind, isRelative) { }

    // A closed path carries an extra point at each end.
    internal abstract bool isClosed { get; }
    internal abstract int pathPointCount { get; }
    // The share of the path's length between two of its points.
    internal abstract float SegmentFraction(int startIndex, int endIndex);
    internal abstract void SetPartial(float duration, EaseKind easeKind, float startFraction, float lengthFraction);
    internal abstract void ResetPartial(float duration, EaseKind easeKind);
    // The point at that share of the path's length, without moving the target.
    internal abstract Vector3 ConstantPointAt(float fraction);
}
