#pragma once
// An angular speed every particle shares, written where the particles move: speed[i] = value and
// rotation[i] += value × dt, as the integration writes them; speed null when the particles keep none.
struct SharedSpin
{
    float* rotation = nullptr;
    float* speed = nullptr;
    float value = 0.0f;
};
