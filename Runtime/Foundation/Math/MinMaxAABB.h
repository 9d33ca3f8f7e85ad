#pragma once
// Axis-aligned box as minimum and maximum corners, convenient for accumulating points. A default box
// is empty: min (+inf, +inf, +inf), max (-inf, -inf, -inf).
#include "Runtime/Foundation/Math/Vector3f.h"

class MinMaxAABB
{
  public:
    Vector3f m_Min;
    Vector3f m_Max;

    MinMaxAABB() { Init(); }
    MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}

    // Makes the box empty.
    void Init();
    // False when min is the whole infinity vector or max its negation.
    bool IsValid() const;
    void Encapsulate(const Vector3f& p)
    {
        m_Min = Min(m_Min, p);
        m_Max = Max(m_Max, p);
    }
    // The union of the valid ones among a and b; empty when neither is valid.
    void SetUnion(const MinMaxAABB& a, const MinMaxAABB& b);
    // A ring on the min-z face, then the same ring on the max-z face.
    void GetCorners(Vector3f corners[8]) const;
};
