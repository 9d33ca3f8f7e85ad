#pragma once
// Serialized Animator clips for tests: a runtime clip of dense and constant curves with the generic
// bindings that name what each curve animates, in the bytes the clip's read transfer expects.
#include <cstdint>
#include <utility>
#include <vector>

#include "Tests/Runtime/Animation/Clip/ClipBytes.h"

struct RuntimeClipBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    uint16_t classID = 4;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;
};

struct RuntimeClipRecipe
{
    int animationType = 2;
    uint32_t denseCurves = 0;
    int32_t denseFrames = 0;
    float sampleRate = 1;
    std::vector<float> denseSamples; // frame by frame, denseCurves each
    std::vector<float> constants;    // the constant curves, after the dense ones
    std::vector<RuntimeClipBinding> bindings;
    float stopTime = 1;
    bool loopTime = false;
    // Human values (slots of the clip's index array) and the curve each reads; every other slot is -1.
    std::vector<std::pair<int, int32_t>> humanSlots;
};

// Dense curves from `start` at time 0 to `stop` at time 1, two frames at one per second.
inline RuntimeClipRecipe LinearRuntimeClip(const std::vector<float>& start, const std::vector<float>& stop)
{
    RuntimeClipRecipe recipe;
    recipe.denseCurves = static_cast<uint32_t>(start.size());
    recipe.denseFrames = 2;
    recipe.denseSamples = start;
    recipe.denseSamples.insert(recipe.denseSamples.end(), stop.begin(), stop.end());
    return recipe;
}

inline std::vector<uint8_t> BuildRuntimeClipBytes(const RuntimeClipRecipe& r)
{
    ClipBytes b;
    b.String("");
    b.Int(r.animationType).Byte(0).Byte(1).Align();
    for (int i = 0; i < 6; ++i)
        b.Int(0); // the legacy curve vectors
    b.Float(60).Int(0).Zeros(6);
    b.UInt(4096);
    AppendDefaultHumanPose(b, 4);
    for (int i = 0; i < 5; ++i)
        b.Xform();
    b.Zeros(4);        // m_AverageSpeed
    b.UInt(0).UInt(0); // no streamed curves
    b.Int(r.denseFrames).UInt(r.denseCurves).Float(r.sampleRate).Float(0);
    b.UInt(static_cast<uint32_t>(r.denseSamples.size()));
    for (float v : r.denseSamples)
        b.Float(v);
    b.UInt(static_cast<uint32_t>(r.constants.size()));
    for (float v : r.constants)
        b.Float(v);
    const uint32_t total = r.denseCurves + static_cast<uint32_t>(r.constants.size());
    b.UInt(total);
    for (uint32_t i = 0; i < total; ++i)
        b.UInt(0).UInt(0).UInt(10).UInt(0);
    b.Floats({0, r.stopTime, 0, 0, 0, 0});
    std::vector<int32_t> indexArray(134, -1);
    for (const std::pair<int, int32_t>& slot : r.humanSlots)
        indexArray.at(static_cast<size_t>(slot.first)) = slot.second;
    b.UInt(134);
    for (int32_t index : indexArray)
        b.Int(index);
    b.UInt(0); // no value deltas
    for (int i = 0; i < 10; ++i)
        b.Byte(i == 7 || (i == 1 && r.loopTime) ? 1 : 0);
    b.Align();
    b.Int(static_cast<int32_t>(r.bindings.size()));
    for (const RuntimeClipBinding& binding : r.bindings)
    {
        b.UInt(binding.path).UInt(binding.attribute).Reference();
        b.Byte(static_cast<uint8_t>(binding.classID & 0xFF)).Byte(static_cast<uint8_t>(binding.classID >> 8));
        b.Byte(binding.customType).Byte(binding.isPPtrCurve);
    }
    b.Int(0); // object-reference mapping
    b.Int(0); // events
    return b.Bytes();
}
