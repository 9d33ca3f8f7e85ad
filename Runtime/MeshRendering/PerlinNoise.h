#pragma once
// Two-dimensional gradient noise: improved Perlin noise in the plane z = 0, mirrored to the absolute
// values of the coordinates. The raw value lies in about [-1, 1]; callers that want 0..1 rescale it
// with (value + 0.69) / 1.483. Pure; any thread.
float PerlinNoise(float x, float y);
