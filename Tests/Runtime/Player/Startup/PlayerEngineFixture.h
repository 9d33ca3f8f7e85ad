#pragma once
// Starts every test from an empty registry and a fresh data folder in /tmp holding a sample "mainData";
// StartEngine brings the engine up to its first frame as the player does (without graphics, with
// graphics, first level). The clock is a fake one that tests advance. TearDown cleans up whatever is up.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"
#include "tools/Player/SampleMainData.h"

// A behaviour without a game object, put straight into the managers' lists; records its slots.
class PlayerTestBehaviour : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(PlayerTestBehaviour, 233, Behaviour)

  public:
    explicit PlayerTestBehaviour(MemLabel label)
        : Behaviour(label), m_UpdateNode(this), m_FixedNode(this), m_LateNode(this)
    {
    }
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Joins the fixed, normal and late managers.
    void JoinManagers();
    // Runs inside Update when set.
    void (*onUpdate)() = nullptr;

    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedNode;
    BehaviourListNode m_LateNode;
};

class PlayerEngineTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    bool WriteMainData(const SampleMainDataOptions& options = SampleMainDataOptions());
    // Stages 1 and 2 and the first level; false when a stage failed.
    bool StartEngine();
    PlayerTestBehaviour* MakeBehaviour();

    static void SetClock(double seconds);
    static double Clock();

    std::string m_Folder;
    std::string m_DataFolder;
    // Registered by StartEngine after the test classes; null: none.
    void (*m_ExtraClasses)() = nullptr;
};
