#pragma once
// The description the avatar builder reads beside a hierarchy: which transform plays each human bone
// (with optional limits), the reference local transforms by transform name, the human's twist and stretch
// parameters, and for generic rigs the root-motion transform. Plain values, filled by the bindings.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"

struct HumanLimit
{
    Vector3f m_Min{0, 0, 0}; // degrees
    Vector3f m_Max{0, 0, 0}; // degrees
    Vector3f m_Center{0, 0, 0};
    float m_AxisLength = 0;
    int32_t m_Modified = 0; // non-zero: the limit replaces the default
};

struct HumanBone
{
    std::string m_BoneName;  // the transform's name
    std::string m_HumanName; // one of the human trait bone names
    HumanLimit m_Limit;
};

struct SkeletonBone
{
    std::string m_Name; // the transform's name
    Vector3f m_Position{0, 0, 0};
    Quaternionf m_Rotation{0, 0, 0, 1};
    Vector3f m_Scale{1, 1, 1};
};

struct HumanDescription
{
    std::vector<HumanBone> m_Human;
    std::vector<SkeletonBone> m_Skeleton;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0;
    std::string m_RootMotionBoneName;
};
