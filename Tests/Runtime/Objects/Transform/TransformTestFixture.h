#pragma once
// A registry with the scene classes, the real Transform and a few doubles, messages numbered:
//   Component(2) <- TransformTestProbe(33)        (records transform messages and awakes)
//   Component(2) <- TransformTestRefHolder(41)    (references and a payload, for cloning)
//   Component(2) <- TransformTestRendererBase(25) <- TransformTestMeshRenderer(23)
//   Component(2) <- TransformTestUnproducible(192) (its factory can be told to fail)
//   Transform(4) <- TransformTestRect(224)         (records its awakes as "RectAwake:mode")
//   NamedObject(130) <- TransformTestAsset(21)
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

// "owner:Message[:mask]" and "Awake:owner:mode" in order.
std::vector<std::string>& TransformEvents();

class TransformTestProbe : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(TransformTestProbe, 33, Norvo::Component)

  public:
    explicit TransformTestProbe(MemLabel label) : Norvo::Component(label) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(int mode) override;
    // Runs inside the next deactivation when set (then cleared).
    static std::function<void()> s_OnDeactivate;
};

class TransformTestRefHolder : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(TransformTestRefHolder, 41, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit TransformTestRefHolder(MemLabel label) : Norvo::Component(label) {}
    std::vector<PPtr<Object>> m_References;
    std::vector<int32_t> m_Payload;
};

class TransformTestRendererBase : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(TransformTestRendererBase, 25, Norvo::Component)

  public:
    explicit TransformTestRendererBase(MemLabel label) : Norvo::Component(label) {}
};

class TransformTestMeshRenderer : public TransformTestRendererBase
{
    NORVO_DECLARE_OBJECT_CLASS(TransformTestMeshRenderer, 23, TransformTestRendererBase)

  public:
    explicit TransformTestMeshRenderer(MemLabel label) : TransformTestRendererBase(label) {}
};

class TransformTestUnproducible : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(TransformTestUnproducible, 192, Norvo::Component)

  public:
    explicit TransformTestUnproducible(MemLabel label) : Norvo::Component(label) {}
    static void RegisterWithFailingFactory();
    static bool s_Refuse;
};

class TransformTestRect : public Transform
{
    NORVO_DECLARE_OBJECT_CLASS(TransformTestRect, 224, Transform)

  public:
    explicit TransformTestRect(MemLabel label) : Transform(label) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
};

class TransformTestAsset : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(TransformTestAsset, 21, NamedObject)

  public:
    explicit TransformTestAsset(MemLabel label) : NamedObject(label) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
};

class TransformTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* Make()
    {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    // An active game object with a Transform and (unless withProbe is false) the probe, put under
    // parent keeping its local values. Events are cleared afterwards.
    Norvo::GameObject* MakeGameObject(const char* name, Norvo::GameObject* parent = nullptr, bool withProbe = true);
    Transform* MakeTransform(const char* name, Transform* parent = nullptr, bool withProbe = true);
    static Transform* TransformOf(Norvo::GameObject& gameObject)
    {
        return static_cast<Transform*>(gameObject.GetTransform());
    }
};

// Events of the current test that start with the prefix.
std::vector<std::string> EventsStartingWith(const std::string& prefix);
