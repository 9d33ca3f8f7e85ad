using NorvoEngine;

// Turning the oriented transform after each move: along the path, or towards a look-at target.
public partial class PathPlugin
{
    void Orient(Vector3 position, int waypoint)
    {
        if (m_Orientation == kNoOrientation || m_OrientedTransform == null)
            return;
        Transform oriented = m_OrientedTransform;
        Transform parent = m_IsLocalPosition ? oriented.parent : null;
        switch (m_Orientation)
        {
        case kLookAtPosition:
            oriented.LookAt(m_LookAtPosition, Vector3.up);
            break;
        case kLookAtTransform:
            if (m_LookAtTransform != null)
                oriented.LookAt(m_LookAtTransform.position, Vector3.up);
            break;
        case kOrientToPath:
            OrientToPath(oriented, parent, position, waypoint);
            break;
        }
    }

    void OrientToPath(Transform oriented, Transform parent, Vector3 position, int waypoint)
    {
        Vector3 lookPoint;
        if (m_Path.m_PathKind == TweenPath.kLinear && m_LookAhead <= kMinLookAhead)
        {
            // The direction of the current segment.
            int to = waypoint < 1 ? 1 : waypoint;
            lookPoint = position + (m_Path.m_Points[to] - m_Path.m_Points[to - 1]);
        }
        else
        {
            float ahead = m_PathFraction + m_LookAhead;
            if (ahead > 1f)
                ahead = m_IsClosed ? ahead - 1f : kPastTheEnd;
            lookPoint = m_Path.PointAt(ahead);
        }
        Vector3 up = oriented.up;
        if (parent != null)
            lookPoint = parent.TransformPoint(lookPoint);
        Vector3 levelUp = parent != null ? parent.up : Vector3.up;
        if ((m_LockedRotationAxis & PathAxis.X) != 0)
        {
            Vector3 local = oriented.InverseTransformPoint(lookPoint);
            local.y = 0f;
            lookPoint = oriented.TransformPoint(local);
            up = levelUp;
        }
        if ((m_LockedRotationAxis & PathAxis.Y) != 0)
        {
            Vector3 local = oriented.InverseTransformPoint(lookPoint);
            if (local.z < 0f)
                local.z = -local.z;
            local.x = 0f;
            lookPoint = oriented.TransformPoint(local);
        }
        if ((m_LockedRotationAxis & PathAxis.Z) != 0)
            up = levelUp;
        oriented.LookAt(lookPoint, up);
    }
}
