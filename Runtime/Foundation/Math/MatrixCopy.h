#pragma once
// 64-byte copies of a 4x4 float matrix, for handing matrices to the rendering API. Source and
// destination are 16 floats each; they must not overlap.

void CopyMatrix4x4(const float* source, float* destination);
// destination(row r, column c) = source(row c, column r).
void CopyMatrix4x4Transposed(const float* source, float* destination);
