#pragma once
// The resources fixture with the scene classes, the transform hierarchy and a component that uses
// assets (a stand-in for a renderer and its materials).
#include <string>
#include <vector>

#include "Runtime/Objects/Scene/Component.h"
#include "Tests/Runtime/Player/Resources/ResourcesTestFixture.h"

namespace Norvo
{
class GameObject;
}

class AssetUser : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(AssetUser, 235, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit AssetUser(MemLabel label) : Norvo::Component(label) {}
    std::vector<PPtr<Object>> m_Assets;
};

class CollectorTest : public ResourcesTest
{
  protected:
    void SetUp() override;
    void TearDown() override;
    void RegisterExtraClasses() override;

    // A run-time game object with a Transform and an AssetUser using the assets.
    AssetUser* MakeUser(const char* name, const std::vector<Object*>& assets);
    // Runs the collector and answers what it printed.
    std::string Collect(bool walkManagedHeap = false);
    static bool IsLoaded(int instanceID) { return Object::IDToPointer(instanceID) != nullptr; }
};
