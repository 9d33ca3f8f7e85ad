#pragma once
// Registers the clip classes on a fresh object registry and destroys every clip a test made.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Objects/Core/ObjectLifetime.h"

#include "Runtime/Animation/Clip/AnimationClip.h"

class AnimationClipTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // A clip as the managed constructor leaves it (defaults, then AwakeFromLoad).
    AnimationClip& NewClip();
    // A clip as produced before loading, with no AwakeFromLoad.
    AnimationClip& ProduceClip();

    std::vector<uint8_t> Write(AnimationClip& clip);
    // Reads into a fresh clip; AwakeFromLoad follows as after loading.
    AnimationClip& Read(const std::vector<uint8_t>& bytes);

    std::vector<int> m_Clips;
};

// A float curve with the given (time, value) keys.
AnimationCurve MakeCurve(std::initializer_list<std::pair<float, float>> keys);
