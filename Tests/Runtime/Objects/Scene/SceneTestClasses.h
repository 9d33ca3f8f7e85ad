#pragma once
// Test doubles for the scene classes and a fixture that starts every test from an empty registry with
// GameObject, Component, Behaviour and these classes registered, messages numbered and the tables built:
//   Component(2) <- SceneTestTransform(4) <- SceneTestRectTransform(224)
//   Component(2) <- SceneTestProbe(33)                (records awake, deactivate and messages)
//   Component(2) <- SceneTestRendererBase(25) <- SceneTestMeshRenderer(23)
//   Component(2) <- Behaviour(8) <- SceneTestBehaviour(20)   (in one manager with an execution order)
//   Component(2) <- Behaviour(8) <- SceneTestScript(114)     (general message handler)
// The transform double keeps a father and a child list and fills the transform hierarchy hooks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"

// Every recorded event of the current test, in order ("Awake:name:mode", "Deactivate:name:mode", ...).
std::vector<std::string>& SceneEvents();

class SceneTestTransform : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(SceneTestTransform, 4, Norvo::Component)

  public:
    explicit SceneTestTransform(MemLabel label) : Norvo::Component(label) {}

    void SetParent(SceneTestTransform* parent);

    SceneTestTransform* m_Father = nullptr;
    std::vector<SceneTestTransform*> m_Children;
    float m_LocalPosition[3] = {0, 0, 0};
    // (keeper, discarded, takeLocalState) of every hand-over.
    struct HandOver
    {
        int keeper;
        int discarded;
        bool takeLocalState;
    };
    static std::vector<HandOver> s_HandOvers;
};

class SceneTestRectTransform : public SceneTestTransform
{
    NORVO_DECLARE_OBJECT_CLASS(SceneTestRectTransform, 224, SceneTestTransform)

  public:
    explicit SceneTestRectTransform(MemLabel label) : SceneTestTransform(label) {}
    float m_AnchoredPosition[2] = {0, 0};
};

class SceneTestProbe : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(SceneTestProbe, 33, Norvo::Component)

  public:
    explicit SceneTestProbe(MemLabel label) : Norvo::Component(label) {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(int mode) override;
    uint32_t GetMessageMask() override { return m_Mask; }
    void OnMessageMaskChanged(uint32_t mask) override;
    void PrepareForGameObjectDestroy() override;

    // Run inside AwakeFromLoad and Deactivate when set.
    std::function<void()> m_OnAwake;
    std::function<void()> m_OnDeactivate;
    uint32_t m_Mask = 0;
};

class SceneTestRendererBase : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(SceneTestRendererBase, 25, Norvo::Component)

  public:
    explicit SceneTestRendererBase(MemLabel label) : Norvo::Component(label) {}
};

class SceneTestMeshRenderer : public SceneTestRendererBase
{
    NORVO_DECLARE_OBJECT_CLASS(SceneTestMeshRenderer, 23, SceneTestRendererBase)

  public:
    explicit SceneTestMeshRenderer(MemLabel label) : SceneTestRendererBase(label) {}
};

enum class SceneTestManager
{
    kUpdate,
    kFixed,
    kLate,
    kUpdateManager
};

class SceneTestBehaviour : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(SceneTestBehaviour, 20, Behaviour)

  public:
    explicit SceneTestBehaviour(MemLabel label) : Behaviour(label), m_Node(this) {}

    void Update() override { Record("Update"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void AddToManager() override;
    void RemoveFromManager() override;

    BaseBehaviourManager& Manager() const;
    void Record(const char* slot);

    BehaviourListNode m_Node;
    int m_ExecutionOrder = 0;
    SceneTestManager m_Manager = SceneTestManager::kUpdate;
    std::string m_Label;
    // Runs inside each update slot when set.
    std::function<void()> m_OnUpdate;
    int m_AddCount = 0;
    int m_RemoveCount = 0;
};

class SceneTestScript : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(SceneTestScript, 114, Behaviour)

  public:
    explicit SceneTestScript(MemLabel label) : Behaviour(label) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    int m_ExecutionOrder = 0;
    std::string m_Label = "script";
};

class SceneTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* Make()
    {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    // A game object named `name` holding a transform double (entry 0) and the probe (entry 1). A root is left
    // inactive; a child is put under the parent's transform and gets its own flag set (SetActive(true)).
    Norvo::GameObject* MakeGameObject(const char* name, Norvo::GameObject* parent = nullptr);
    // Appends a new component of the class without waking it.
    template <class T> T* Attach(Norvo::GameObject& gameObject)
    {
        T* component = Make<T>();
        gameObject.AddComponentEntry(component);
        return component;
    }
    SceneTestTransform* TransformOf(Norvo::GameObject& gameObject)
    {
        return static_cast<SceneTestTransform*>(gameObject.GetTransform());
    }
    // Renumbers the messages, runs the registrations, rebuilds the tables.
    void RebuildMessageTables(const std::function<void()>& registrations);
};
