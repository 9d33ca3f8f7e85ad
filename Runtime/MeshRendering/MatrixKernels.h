#pragma once
// Array forms of the 4x4 matrix product (the single product is MultiplyMatrices4x4 in Matrix4x4f.h).
// Pure functions: any number may run at once on different outputs. count must be at least 1.
class Matrix4x4f;

// out[i] = a[i] * b[i].
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count);
// out[i] = base * (a[i] * b[i]); out may be the same array as a.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                    int count);
