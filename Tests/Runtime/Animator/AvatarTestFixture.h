#pragma once
// A fresh object registry with the animation module's classes, a recording user of avatars, and a humanoid
// rig constant (HumanFixture's skeleton as both the avatar and the human skeleton) to hand to avatars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/Animator/Avatar.h"
#include "Tests/Runtime/AnimationCore/Human/HumanFixture.h"

// Nodes 1000 + i; every human bone mapped, set up from the T-pose; no root motion.
struct HumanoidConstant : HumanFixture
{
    kinemo::AvatarConstant* constant;
    PathHashTable paths;
    HumanoidConstant();
};

class AvatarTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // As the class registry produces it, before any read.
    Avatar& NewAvatar();
    std::vector<uint8_t> Write(Avatar& avatar);
    // Reads into a fresh avatar, then runs CheckConsistency and AwakeFromLoad as loading does.
    Avatar& Read(const std::vector<uint8_t>& bytes);
    // A user whose list is linked with the avatar's; it records "OnDidModifyAvatar" into Heard().
    void AddRecordingUser(Avatar& avatar, const char* name);
    static std::vector<std::string>& Heard();

    std::vector<int> m_Objects;
};
