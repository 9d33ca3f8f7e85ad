#pragma once
// Draws an invisible triangle once with every keyword variant of every loaded shader, so the GPU
// programs are compiled during loading instead of at first use. Shared passes and shared programs
// are compiled once per run. Main thread, between frames.
#include <vector>

class Shader;

struct ShaderWarmupCounts
{
    int shaders = 0;
    int combinations = 0;
};

// Warms the given shaders up into counts; false (nothing drawn) when the device's dynamic buffer
// cannot hold the triangle.
bool WarmupShaders(const std::vector<Shader*>& shaders, ShaderWarmupCounts& counts);
// Every loaded shader, and the console line "Shader warmup: ..." with the counts and the time taken.
void WarmupAllShaders();
