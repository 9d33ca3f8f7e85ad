#pragma once
// Builds clip blobs for tests: a streamed-clip writer (cubic segments into frames ordered by start time,
// closed by the sentinel frame at +infinity) and plain dense and constant parts, all in one chain.
// The built constant has every slot unbound (-1), start time 0 and stop time 1.
#include <cstdint>
#include <vector>

#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"

struct CubicSegment
{
    uint32_t curve;
    float start;    // seconds
    float coeff[4]; // cubic, quadratic, linear, constant
};

// A segment that holds `value` from `start` on.
inline CubicSegment Hold(uint32_t curve, float start, float value)
{
    return CubicSegment{curve, start, {0, 0, 0, value}};
}

// value + slope * (t - start) from `start` on.
inline CubicSegment Line(uint32_t curve, float start, float value, float slope)
{
    return CubicSegment{curve, start, {0, 0, slope, value}};
}

std::vector<uint32_t> WriteStreamedClipData(std::vector<CubicSegment> segments);

struct ClipRecipe
{
    uint32_t streamedCurves = 0;
    std::vector<CubicSegment> segments;
    uint32_t denseCurves = 0;
    int32_t denseFrames = 0;
    float sampleRate = 1;
    float beginTime = 0;
    std::vector<float> denseSamples; // row by row
    std::vector<float> constants;
};

struct ClipFixture
{
    kinemo::memory::ChainedAllocator chain{1 << 16};
    kinemo::ClipMuscleConstant* constant = nullptr;

    explicit ClipFixture(const ClipRecipe& recipe);
    kinemo::Clip& clip() const { return *constant->m_Clip; }
};

// Dense curves, each linear from start[c] at time 0 to stop[c] at time 1 (two frames, one per second).
ClipRecipe LinearDenseRecipe(const std::vector<float>& start, const std::vector<float>& stop);
