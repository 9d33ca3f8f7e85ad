using System;
using NorvoEngine;

// The geometry a path plug-in moves along: straight segments (kind 0) or a uniform Catmull-Rom curve
// (any other kind) through the points, whose first and last entries are end handles and whose inner
// entries are the waypoints. Answers points by curve parameter and by share of the length (through
// tables built once by BuildLengthTables), and draws itself as gizmos.
public class TweenPath
{
    internal const int kLinear = 0;
    internal const int kCurved = 1;
    // Path-fraction step of the three samples that give the drawn frame at a point.
    const float kFrameStep = 0.0001f;

    internal int m_PathKind;
    internal Vector3[] m_Points;
    internal float[] m_SegmentLengths;
    internal float[] m_TimeTable;
    internal float[] m_LengthTable;
    internal float m_PathLength;
    internal bool m_Changed;
    internal Vector3[] m_GizmoPoints;

    public TweenPath(int pathKind, Vector3[] points)
    {
        m_PathKind = pathKind;
        m_Points = (Vector3[])points.Clone();
    }

    public float pathLength { get { return m_PathLength; } }

    public Vector3 PointAt(float t)
    {
        int waypoint;
        return PointAt(t, out waypoint);
    }

    // waypoint: the point a linear path heads for; -1 on a curve.
    public Vector3 PointAt(float t, out int waypoint)
    {
        if (m_PathKind != kLinear)
        {
            waypoint = -1;
            return CurvePointAt(t);
        }
        if (t <= 0f)
        {
            waypoint = 1;
            return m_Points[1];
        }
        int i = 0;
        for (int k = 1; m_TimeTable != null && k < m_TimeTable.Length; ++k)
        {
            if (t <= m_TimeTable[k])
            {
                i = k;
                break;
            }
        }
        waypoint = i;
        if (i == 0)
            return m_Points[0];
        Vector3 from = m_Points[i - 1];
        return from + Vector3.ClampMagnitude(m_Points[i] - from, m_PathLength * (t - m_TimeTable[i - 1]));
    }

    Vector3 CurvePointAt(float t)
    {
        float u;
        int section = Section(t, out u);
        Vector3 a = m_Points[section], b = m_Points[section + 1], c = m_Points[section + 2], d = m_Points[section + 3];
        return 0.5f * ((-a + 3f * b - 3f * c + d) * (u * u * u) + (2f * a - 5f * b + 4f * c - d) * (u * u) +
                       (-a + c) * u + 2f * b);
    }

    public Vector3 VelocityAt(float t)
    {
        float u;
        int section = Section(t, out u);
        Vector3 a = m_Points[section], b = m_Points[section + 1], c = m_Points[section + 2], d = m_Points[section + 3];
        return 1.5f * (-a + 3f * b - 3f * c + d) * (u * u) + (2f * a - 5f * b + 4f * c - d) * u + 0.5f * c - 0.5f * a;
    }

    int Section(float t, out float u)
    {
        int sections = m_Points.Length - 3;
        int section = (int)Math.Floor(t * sections);
        if (section > sections - 1)
            section = sections - 1;
        if (section < 0)
            section = 0;
        u = t * sections - section;
        return section;
    }

    public Vector3 ConstantSpeedPointAt(float t)
    {
        float pathFraction;
        int waypoint;
        return ConstantSpeedPointAt(t, out pathFraction, out waypoint);
    }

    public Vector3 ConstantSpeedPointAt(float t, out float pathFraction, out int waypoint)
    {
        if (m_PathKind == kLinear)
        {
            pathFraction = t;
            return PointAt(t, out waypoint);
        }
        pathFraction = PathFractionForTime(t);
        return PointAt(pathFraction, out waypoint);
    }

    // The curve parameter at the share t of the length; the first of equal table entries wins.
    public float PathFractionForTime(float t)
    {
        float result = t;
        if (t > 0f && t < 1f && m_LengthTable != null)
        {
            float target = m_PathLength * t;
            result = 1f;
            float lowerTime = 0f, lowerLength = 0f;
            for (int i = 0; i < m_LengthTable.Length; ++i)
            {
                if (m_LengthTable[i] > target)
                {
                    float span = m_LengthTable[i] - lowerLength;
                    result = lowerTime + (target - lowerLength) / span * (m_TimeTable[i] - lowerTime);
                    break;
                }
                lowerTime = m_TimeTable[i];
                lowerLength = m_LengthTable[i];
            }
        }
        return result < 0f ? 0f : (result > 1f ? 1f : result);
    }

    // A path of length 0 (every waypoint equal) keeps a table of zeros, so its point stays on them.
    public void BuildLengthTables(int subdivisions)
    {
        m_PathLength = 0f;
        int n = m_Points.Length;
        if (m_PathKind == kLinear)
        {
            m_SegmentLengths = new float[n];
            for (int i = 1; i < n; ++i)
            {
                float d = Vector3.Distance(m_Points[i], m_Points[i == 1 ? 1 : i - 1]);
                m_SegmentLengths[i] = d;
                if (i < n - 1)
                    m_PathLength += d;
            }
            m_TimeTable = new float[n];
            float sum = 0f;
            for (int i = 2; i < n; ++i)
            {
                sum += m_SegmentLengths[i];
                m_TimeTable[i] = m_PathLength > 0f ? sum / m_PathLength : 0f;
            }
            return;
        }
        m_TimeTable = new float[subdivisions];
        m_LengthTable = new float[subdivisions];
        m_PathLength = SampledLength(subdivisions, m_TimeTable, m_LengthTable);
    }

    float SampledLength(int subdivisions, float[] timeTable, float[] lengthTable)
    {
        float length = 0f;
        Vector3 previous = PointAt(0f);
        for (int i = 1; i <= subdivisions; ++i)
        {
            float f = (float)i / subdivisions;
            Vector3 p = PointAt(f);
            length += Vector3.Distance(p, previous);
            if (timeTable != null)
            {
                timeTable[i - 1] = f;
                lengthTable[i - 1] = length;
            }
            previous = p;
        }
        return length;
    }

    // Entry i - 1: the length from waypoint i - 1 to waypoint i of a curved path.
    public void BuildSegmentLengths(int subdivisions)
    {
        int n = m_Points.Length;
        m_SegmentLengths = new float[Math.Max(n - 2, 1)];
        for (int i = 2; i <= n - 2; ++i)
        {
            TweenPath section = new TweenPath(kCurved, new Vector3[] {m_Points[i - 2], m_Points[i - 1], m_Points[i], m_Points[i + 1]});
            m_SegmentLengths[i - 1] = section.SampledLength(subdivisions, null, null);
        }
    }

    public void DrawGizmos() { DrawGizmos(-1f, false); }

    // t: a path fraction whose frame is drawn when showPoint is set, or -1.
    public void DrawGizmos(float t, bool showPoint)
    {
        int n = m_Points.Length;
        Gizmos.color = new Color(0.6f, 0.6f, 0.6f, 0.6f);
        if (m_Changed || (m_PathKind == kCurved && m_GizmoPoints == null))
        {
            m_Changed = false;
            if (m_PathKind == kCurved)
            {
                int samples = n * 10;
                m_GizmoPoints = new Vector3[samples + 1];
                for (int k = 0; k <= samples; ++k)
                    m_GizmoPoints[k] = PointAt((float)k / samples);
            }
        }
        if (m_PathKind == kLinear)
        {
            for (int i = 2; i <= n - 2; ++i)
                Gizmos.DrawLine(m_Points[i - 1], m_Points[i]);
        }
        else if (m_GizmoPoints != null)
        {
            for (int k = 1; k < m_GizmoPoints.Length; ++k)
                Gizmos.DrawLine(m_GizmoPoints[k - 1], m_GizmoPoints[k]);
        }
        Gizmos.color = Color.white;
        for (int i = 1; i <= n - 2; ++i)
            Gizmos.DrawSphere(m_Points[i], 0.1f);
        if (showPoint && t != -1f)
            DrawFrame(t);
    }

    void DrawFrame(float t)
    {
        Vector3 point = PointAt(t);
        Vector3 behind, middle, ahead;
        if (t - kFrameStep < 0f)
        {
            behind = point;
            middle = PointAt(t + kFrameStep);
            ahead = PointAt(t + 2f * kFrameStep);
        }
        else if (t + kFrameStep > 1f)
        {
            behind = PointAt(t - 2f * kFrameStep);
            middle = PointAt(t - kFrameStep);
            ahead = point;
        }
        else
        {
            behind = PointAt(t - kFrameStep);
            middle = point;
            ahead = PointAt(t + kFrameStep);
        }
        Vector3 tangent = (ahead - middle).normalized;
        Vector3 second = (middle - behind).normalized;
        Vector3 side = Vector3.Cross(tangent, second).normalized;
        Vector3 normal = Vector3.Cross(tangent, side).normalized;
        Gizmos.color = Color.black;
        Gizmos.DrawLine(point, point + tangent);
        Gizmos.color = Color.blue;
        Gizmos.DrawLine(point, point + side);
        Gizmos.color = Color.red;
        Gizmos.DrawLine(point, point + normal);
    }
}
