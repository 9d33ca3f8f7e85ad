#pragma once
// A view's 2D transform (the platform's affine transform): x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform
{
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    static AffineTransform Rotation(double radians);
    // This transform followed by `next`.
    AffineTransform Then(const AffineTransform& next) const;
    AffineTransform Inverted() const;
};
