#pragma once
// Column-major 4x4 helpers the Metal device's matrix code shares.
extern const float kMetalIdentity[16];
// out = a * b; out may alias either.
void MetalMultiply(const float* a, const float* b, float* out);
void MetalScaleUpper3x3(float* m, float scale);
void MetalTranspose(const float* in, float* out);
