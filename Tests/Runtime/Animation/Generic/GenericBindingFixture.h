#pragma once
// The generic binding tests: the clip classes on a fresh registry, a probe component with animatable
// fields, and a small hierarchy "Root" / "Arm" / "Hand" whose objects carry probes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Runtime/Animation/Clip/ClipCurves.h"
#include "Runtime/Objects/Scene/Component.h"

class AnimationClip;
class Transform;
struct RuntimeClipRecipe;

namespace GenericBindingTesting
{
const int kFieldProbeClassID = 1097;

// Fields of every kind the class tables tell apart.
class FieldProbe : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(FieldProbe, kFieldProbeClassID, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit FieldProbe(MemLabel label) : Norvo::Component(label) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    float m_Speed = 0;
    bool m_Flag = false;
    uint8_t m_Count = 0;  // a plain byte: not animatable
    uint8_t m_Toggle = 0; // a byte the inspector shows as a boolean
    float m_Hidden = 0;   // flagged as not animatable
    Vector3f m_Offset{0, 0, 0};
    int awakeCount = 0;
    std::function<void()> onAwake; // runs in each after-load hook, after counting it
};

class GenericBindingTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;
    // Classes a test needs beside the animation ones, registered before the classes initialise.
    virtual void RegisterTestClasses() {}

    Transform& NewTransform(const char* name, Transform* parent = nullptr);
    FieldProbe& AddProbe(Transform& transform);
    static GenericBinding Binding(const char* path, int classID, const char* attribute, bool pptr = false);
    // An Animator clip read from the recipe's bytes, as after loading.
    AnimationClip& ReadClip(const RuntimeClipRecipe& recipe, const char* name = "Clip");

    Transform* m_Root = nullptr;
    Transform* m_Arm = nullptr;
    Transform* m_Hand = nullptr;
    std::vector<int> m_Objects;
};
} // namespace GenericBindingTesting
