/*
 * Implements the empty state, union and corner listing of a min/max box.
 */
#include "Runtime/Foundation/Math/MinMaxAABB.h"

void MinMaxAABB::Init()
{
    // The inverted infinities are neutral for Min and Max, so the first finite point encapsulated
    // becomes both corners.
    m_Min = Vector3f::infinityVec;
    m_Max = -Vector3f::infinityVec;
}

bool MinMaxAABB::IsValid() const
{
    return !(m_Min == Vector3f::infinityVec || m_Max == -Vector3f::infinityVec);
}

void MinMaxAABB::SetUnion(const MinMaxAABB& a, const MinMaxAABB& b)
{
    // This box is cleared before a and b are read, so neither may be this box.
    Init();
    if (a.IsValid())
        *this = a;
    if (b.IsValid())
    {
        m_Min = Min(Min(m_Min, b.m_Max), b.m_Min);
        m_Max = Max(Max(m_Max, b.m_Max), b.m_Min);
    }
}

void MinMaxAABB::GetCorners(Vector3f corners[8]) const
{
    const Vector3f& lo = m_Min;
    const Vector3f& hi = m_Max;
    corners[0] = Vector3f(lo.x, lo.y, lo.z);
    corners[1] = Vector3f(hi.x, lo.y, lo.z);
    corners[2] = Vector3f(hi.x, hi.y, lo.z);
    corners[3] = Vector3f(lo.x, hi.y, lo.z);
    corners[4] = Vector3f(lo.x, lo.y, hi.z);
    corners[5] = Vector3f(hi.x, lo.y, hi.z);
    corners[6] = Vector3f(hi.x, hi.y, hi.z);
    corners[7] = Vector3f(lo.x, hi.y, hi.z);
}
