using System;
using NorvoEngine;

// Moves a Vector3 member (normally a transform's position or local position) along a path through the
// points given as the end value, at constant speed, optionally turning the target along the path or
// towards a look-at target. Only used when handed over as a ready plug-in:
//   Lerpwork.To(transform, 2f, new LerpworkParams().Prop("position", new PathPlugin(points, 1).OrientToPath()));
// The path is built when the change is computed: the member's position is inserted as the first
// waypoint unless the path starts there, and each end gets a handle. The tweener's partial-path calls
// use SetPartial, ResetPartial and SegmentFraction; the manager draws running paths as gizmos.
public partial class PathPlugin : LerpworkPlugin
{
    internal static readonly Type[] validMemberTypes = {typeof(Vector3)};
    internal static readonly Type[] validValueTypes = {typeof(Vector3[])};

    internal const int kNoOrientation = 0, kOrientToPath = 1, kLookAtTransform = 2, kLookAtPosition = 3;
    // The look-ahead is a path fraction kept inside the path.
    internal const float kMinLookAhead = 0.0001f, kMaxLookAhead = 0.9999f;
    // Axis units within which the member already is at the first point, or a position at a waypoint.
    const float kSamePointTolerance = 0.001f;
    // Length-table entries per path point.
    const int kSubdivisionsPerPoint = 16;
    const int kSegmentSubdivisions = 16;
    // A hair beyond the end of an open path, towards its mirrored end handle.
    const float kPastTheEnd = 1.000001f;
    const string kRelativeFromWarning = "a From path tween of {0}.{1} cannot be relative: it runs absolute";

    internal TweenPath m_Path;
    internal Vector3[] m_GivenPoints;
    internal Transform m_LookAtTransform;
    internal Transform m_OrientedTransform;
    internal float m_PathFraction;
    internal bool m_StartPointAdded;
    internal Vector3 m_StartPosition;
    internal Vector3 m_LoopOffset;
    internal bool m_IsClosed;
    internal int m_Orientation;
    internal float m_LookAhead = kMinLookAhead;
    internal PathAxis m_LockedPositionAxes;
    internal PathAxis m_LockedRotationAxis;
    internal bool m_IsPartial;
    internal bool m_IsLocalPosition;
    internal float m_PartialStart;
    internal float m_PartialChange = 1f;
    internal Vector3 m_LookAtPosition;
    internal int m_PathKind;

    // pathKind: 0 straight segments, 1 a curve through the points.
    public PathPlugin(Vector3[] points, int pathKind) : base(points, false) { m_PathKind = pathKind; }
    public PathPlugin(Vector3[] points, EaseKind easeKind, int pathKind) : base(points, easeKind, false) { m_PathKind = pathKind; }
    public PathPlugin(Vector3[] points, bool isRelative, int pathKind) : base(points, isRelative) { m_PathKind = pathKind; }

    public PathPlugin(Vector3[] points, EaseKind easeKind, bool isRelative, int pathKind)
        : base(points, easeKind, isRelative)
    {
        m_PathKind = pathKind;
    }

    public PathPlugin(Vector3[] points, AnimationCurve easeCurve, bool isRelative, int pathKind)
        : base(points, easeCurve, isRelative)
    {
        m_PathKind = pathKind;
    }

    // For copies and for doubles that supply their own path.
    protected PathPlugin(object endValue, bool isRelative) : base(endValue, isRelative) { }
    protected PathPlugin(object endValue, EaseKind easeKind, bool isRelative) : base(endValue, easeKind, isRelative) { }

    public int PathKind { get { return m_PathKind; } set { m_PathKind = value; } }
    public TweenPath path { get { return m_Path; } }
    public float pathFraction { get { return m_PathFraction; } }
    public float lookAhead { get { return m_LookAhead; } }

    public PathPlugin Close() { return Close(true); }

    public PathPlugin Close(bool closed)
    {
        m_IsClosed = closed;
        return this;
    }

    public PathPlugin OrientToPath() { return OrientToPath(true, kMinLookAhead, PathAxis.None); }
    public PathPlugin OrientToPath(bool orient) { return OrientToPath(orient, kMinLookAhead, PathAxis.None); }
    public PathPlugin OrientToPath(float lookAhead) { return OrientToPath(true, lookAhead, PathAxis.None); }
    public PathPlugin OrientToPath(PathAxis lockAxis) { return OrientToPath(true, kMinLookAhead, lockAxis); }
    public PathPlugin OrientToPath(float lookAhead, PathAxis lockAxis) { return OrientToPath(true, lookAhead, lockAxis); }

    // A false flag leaves the orientation as it was.
    public PathPlugin OrientToPath(bool orient, float lookAhead, PathAxis lockAxis)
    {
        if (orient)
            m_Orientation = kOrientToPath;
        m_LookAhead = lookAhead < kMinLookAhead ? kMinLookAhead : (lookAhead > kMaxLookAhead ? kMaxLookAhead : lookAhead);
        m_LockedRotationAxis = lockAxis;
        return this;
    }

    public PathPlugin LookAt(Transform target)
    {
        if (target != null)
        {
            m_Orientation = kLookAtTransform;
            m_LookAtTransform = target;
        }
        return this;
    }

    public PathPlugin LookAt(Vector3 position)
    {
        m_Orientation = kLookAtPosition;
        m_LookAtPosition = position;
        m_LookAtTransform = null;
        return this;
    }

    public PathPlugin LockPosition(PathAxis axes)
    {
        m_LockedPositionAxes = axes;
        return this;
    }

    internal virtual bool isClosed { get { return m_IsClosed; } }
    internal virtual int pathPointCount { get { return m_Path != null ? m_Path.m_Points.Length : 0; } }

    protected override void BindOptions(LerpworkTweener tweener, string propertyName)
    {
        if (m_IsRelative && tweener.isFrom)
        {
            m_IsRelative = false;
            LerpworkWarning.Log(string.Format(kRelativeFromWarning, tweener.target, propertyName));
        }
        m_IsLocalPosition = propertyName == "localPosition";
    }

    protected override void CopyOptionsTo(LerpworkPlugin copy)
    {
        PathPlugin path = (PathPlugin)copy;
        path.m_PathKind = m_PathKind;
        path.m_IsClosed = m_IsClosed;
        path.m_Orientation = m_Orientation;
        path.m_LookAhead = m_LookAhead;
        path.m_LockedPositionAxes = m_LockedPositionAxes;
        path.m_LockedRotationAxis = m_LockedRotationAxis;
        path.m_LookAtTransform = m_LookAtTransform;
        path.m_LookAtPosition = m_LookAtPosition;
    }

    // A normal tween's start is the member's position; a From tween's is the given points, reversed.
    protected internal override object StartValue
    {
        get { return m_StartValue; }
        set
        {
            m_StartValue = value;
            if (IsFromTween)
            {
                m_GivenPoints = (Vector3[])((Vector3[])value).Clone();
                Array.Reverse(m_GivenPoints);
            }
            else
            {
                m_StartPosition = (Vector3)value;
            }
        }
    }

    protected internal override object EndValue
    {
        get { return m_EndValue; }
        set
        {
            m_EndValue = value;
            if (IsFromTween)
                m_StartPosition = (Vector3)value;
            else
                m_GivenPoints = (Vector3[])((Vector3[])value).Clone();
        }
    }

    protected override void ComputeChange()
    {
        if (m_Orientation != kNoOrientation && m_OrientedTransform == null)
            m_OrientedTransform = m_Tweener.target as Transform;
        int given = m_GivenPoints.Length;
        int extra = m_IsClosed ? 1 : 0;
        Vector3[] points;
        if (!m_IsRelative)
        {
            Vector3 current = (Vector3)ReadValue();
            m_StartPointAdded = given == 0 || !SamePoint(current, m_GivenPoints[0]);
            if (m_StartPointAdded)
            {
                points = new Vector3[given + 3 + extra];
                // A From tween ends at the member's position: after the last given point.
                int first = IsFromTween ? 1 : 2;
                points[IsFromTween ? given + 1 : 1] = current;
                Array.Copy(m_GivenPoints, 0, points, first, given);
            }
            else
            {
                points = new Vector3[given + 2 + extra];
                Array.Copy(m_GivenPoints, 0, points, 1, given);
            }
        }
        else
        {
            m_StartPointAdded = false;
            points = new Vector3[given + 2 + extra];
            Vector3 shift = given > 0 ? m_StartPosition - m_GivenPoints[0] : Vector3.zero;
            for (int i = 0; i < given; ++i)
                points[i + 1] = m_GivenPoints[i] + shift;
        }
        int last = points.Length - 1;
        if (m_IsClosed)
        {
            points[last - 1] = points[1];
            points[0] = points[last - 2];
            points[last] = points[2];
        }
        else
        {
            points[0] = points[1];
            points[last] = points[last - 1] + (points[last - 1] - points[last - 2]);
        }
        if (m_LockedPositionAxes != PathAxis.None)
        {
            for (int i = 0; i < points.Length; ++i)
                points[i] = Locked(points[i]);
        }
        m_Path = new TweenPath(m_PathKind, points);
        m_Path.BuildLengthTables(points.Length * kSubdivisionsPerPoint);
        if (!m_IsClosed)
            m_LoopOffset = points[last - 1] - points[1];
    }

    static bool SamePoint(Vector3 a, Vector3 b)
    {
        return Math.Abs(a.x - b.x) < kSamePointTolerance && Math.Abs(a.y - b.y) < kSamePointTolerance &&
               Math.Abs(a.z - b.z) < kSamePointTolerance;
    }

    Vector3 Locked(Vector3 point)
    {
        if ((m_LockedPositionAxes & PathAxis.X) != 0)
            point.x = m_StartPosition.x;
        if ((m_LockedPositionAxes & PathAxis.Y) != 0)
            point.y = m_StartPosition.y;
        if ((m_LockedPositionAxes & PathAxis.Z) != 0)
            point.z = m_StartPosition.z;
        return point;
    }

    protected override float DurationForSpeed(float speed) { return m_Path.pathLength / speed; }

    // A closed path returns to where it started, so its loops never move it.
    protected override void ShiftByLoops(int loopCount)
    {
        if (m_IsClosed || m_Path == null)
            return;
        Vector3 shift = m_LoopOffset * loopCount;
        for (int i = 0; i < m_Path.m_Points.Length; ++i)
            m_Path.m_Points[i] += shift;
        m_Path.m_Changed = true;
    }

    protected override void ApplyAt(float elapsed)
    {
        float fraction = Ease(elapsed, m_PartialStart, m_PartialChange);
        int waypoint;
        Vector3 position = ConstantPointAt(fraction, true, m_Path, out waypoint);
        WriteVector3(position);
        Orient(position, waypoint);
    }

    // The base would write the boxed point arrays: a path writes its first or last waypoint instead.
    internal override void ApplyStart()
    {
        if (m_IsPartial)
            ApplyAt(0f);
        else if (IsFromTween && m_Path != null)
            WriteValue(m_Path.m_Points[1]);
        else if (!IsFromTween)
            base.ApplyStart();
    }

    internal override void ApplyEnd()
    {
        if (m_IsPartial)
            ApplyAt(m_Duration);
        else if (m_Path != null)
            WriteValue(m_Path.m_Points[m_Path.m_Points.Length - 2]);
    }

    internal virtual Vector3 ConstantPointAt(float fraction)
    {
        return m_Path != null ? m_Path.ConstantSpeedPointAt(fraction) : m_StartPosition;
    }

    internal Vector3 ConstantPointAt(float fraction, bool update, TweenPath onPath, out int waypoint)
    {
        if (!update)
        {
            waypoint = -1;
            return onPath.ConstantSpeedPointAt(fraction);
        }
        return onPath.ConstantSpeedPointAt(fraction, out m_PathFraction, out waypoint);
    }

    // startIndex, endIndex: path point indices.
    internal virtual float SegmentFraction(int startIndex, int endIndex)
    {
        if (m_Path == null)
            return 0f;
        if (m_Path.m_SegmentLengths == null)
            m_Path.BuildSegmentLengths(kSegmentSubdivisions);
        if (m_Path.m_PathKind == TweenPath.kLinear)
            return m_Path.m_TimeTable[endIndex] - m_Path.m_TimeTable[startIndex];
        if (m_Path.pathLength <= 0f)
            return 0f;
        float sum = 0f;
        for (int i = startIndex; i < endIndex && i < m_Path.m_SegmentLengths.Length; ++i)
            sum += m_Path.m_SegmentLengths[i];
        float share = sum / m_Path.pathLength;
        return share > 1f ? 1f : share;
    }

    // Only the waypoints count: an open path's first handle repeats its first waypoint.
    public bool FindWaypoint(Vector3 position, out int index)
    {
        index = -1;
        if (m_Path == null)
            return false;
        Vector3[] points = m_Path.m_Points;
        for (int i = 1; i < points.Length - 1; ++i)
        {
            if (SamePoint(points[i], position))
            {
                index = i;
                return true;
            }
        }
        return false;
    }

    internal virtual void SetPartial(float duration, EaseKind easeKind, float startFraction, float lengthFraction)
    {
        m_IsPartial = true;
        m_Duration = duration;
        SelectEase(easeKind);
        m_PartialStart = startFraction;
        m_PartialChange = lengthFraction;
    }

    internal virtual void ResetPartial(float duration, EaseKind easeKind)
    {
        m_IsPartial = false;
        m_Duration = duration;
        SelectEase(easeKind);
        m_PartialStart = 0f;
        m_PartialChange = 1f;
    }
}
