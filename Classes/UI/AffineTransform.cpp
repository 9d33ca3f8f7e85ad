/*
 * Builds, chains and inverts 2D transforms as plain values, leaving the operands unchanged.
 */
#include "Classes/UI/AffineTransform.h"

#include <cmath>

AffineTransform AffineTransform::Rotation(double radians)
{
    AffineTransform t;
    t.a = std::cos(radians);
    t.b = std::sin(radians);
    t.c = -t.b;
    t.d = t.a;
    return t;
}

AffineTransform AffineTransform::Then(const AffineTransform& n) const
{
    AffineTransform r;
    r.a = a * n.a + b * n.c;
    r.b = a * n.b + b * n.d;
    r.c = c * n.a + d * n.c;
    r.d = c * n.b + d * n.d;
    // The first translation also passes through the next transform's matrix.
    r.tx = tx * n.a + ty * n.c + n.tx;
    r.ty = tx * n.b + ty * n.d + n.ty;
    return r;
}

AffineTransform AffineTransform::Inverted() const
{
    const double det = a * d - b * c;
    // A singular matrix has no inverse; the transform comes back unchanged.
    if (det == 0.0)
        return *this;
    AffineTransform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverse matrix, so r.a to r.d come first.
    r.tx = -(tx * r.a + ty * r.c);
    r.ty = -(tx * r.b + ty * r.d);
    return r;
}
