#pragma once
// A registry with the scene classes, the time manager and the 2D physics module registered as a static
// module, so the module starts with the class initialisation as it does in the player; settings and time
// manager bound to their slots; fixed step 0.02 s. Game objects made here are destroyed at tear-down.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

class Physics2DSettings;
class Physics2DManager;
class Rigidbody2D;
class TimeManager;
class b2World;

class Physics2DTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object with a Transform, at the pose given, under parent (world pose kept).
    Norvo::GameObject* MakeObject(const char* name, const Vector3f& position = Vector3f(),
                                  const Quaternionf& rotation = Quaternionf(), Norvo::GameObject* parent = nullptr);
    template <class T> T* Add(Norvo::GameObject& gameObject)
    {
        return static_cast<T*>(AddComponent(gameObject, T::kClassID));
    }
    Rigidbody2D* MakeBody(const char* name, const Vector3f& position = Vector3f(),
                          const Quaternionf& rotation = Quaternionf(), Norvo::GameObject* parent = nullptr);
    static Transform* TransformOf(Norvo::GameObject& gameObject)
    {
        return static_cast<Transform*>(gameObject.GetTransform());
    }
    void Steps(int count);
    // Called before the classes initialise: a fixture adds the classes it needs beyond the physics.
    virtual void RegisterMoreClasses() {}

    Physics2DSettings* m_Settings = nullptr;
    TimeManager* m_Time = nullptr;
    static constexpr float kStep = 0.02f;

  private:
    Norvo::Component* AddComponent(Norvo::GameObject& gameObject, int classID);
    std::vector<int> m_Objects;
};

Physics2DManager& Manager();
b2World& World();
