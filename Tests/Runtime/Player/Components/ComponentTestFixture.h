#pragma once
// A registry with the scene classes, Transform and stand-ins that carry the built-in component names the
// requirement tables name, so the real rules apply to them:
//   Component <- MeshFilter, Rigidbody, Rigidbody2D, Collider*, Collider2D*, Joint*, ConstantForce
//   Component <- Renderer* <- MeshRenderer, SpriteRenderer
//   Collider <- BoxCollider, SphereCollider, CapsuleCollider, MeshCollider; Collider2D <- BoxCollider2D; Joint <-
//   HingeJoint Behaviour <- AudioBehaviour* <- AudioListener, AudioSource; Behaviour <- AudioLowPassFilter, Canvas
//   Transform <- RectTransform; Behaviour <- Camera; Component <- Receiver (handles "OnApplicationPause");
//   Behaviour <- Updater (in the update manager); and AssetBundle
// (* abstract). Each test starts from an empty registry and requirement tables built from this one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Norvo
{
class GameObject;
}

// A case label as a test name: every character that is not a letter or digit becomes '_'.
std::string TestCaseName(const char* label);

class ComponentTest : public ::testing::Test
{
  public:
    static constexpr int kReceiverClassID = 200;
    // Runs for each game object whose Receiver gets "OnApplicationPause".
    static std::function<void(Norvo::GameObject&)> s_OnReceive;
    static constexpr int kUpdaterClassID = 201;
    // Runs for each game object whose Updater is updated.
    static std::function<void(Norvo::GameObject&)> s_OnUpdate;

  protected:
    void SetUp() override;
    void TearDown() override;

    // A game object with a Transform, named `name`.
    static Norvo::GameObject* MakeGameObject(const char* name);
    static int ClassOf(const char* name);
    // The class names of the game object's components, in list order.
    static std::vector<std::string> ComponentNames(const Norvo::GameObject& gameObject);
};
