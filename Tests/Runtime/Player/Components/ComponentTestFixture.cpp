#include "Tests/Runtime/Player/Components/ComponentTestFixture.h"

#include <cctype>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/Components/ComponentRequirements.h"
#include "Runtime/Player/Services/PlayerServices.h"

namespace
{
// A behaviour that belongs to no update manager.
class IdleBehaviour : public Behaviour
{
  public:
    explicit IdleBehaviour(MemLabel label) : Behaviour(label) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

// A behaviour in the update manager that hands each update to ComponentTest::s_OnUpdate.
class Updater : public Behaviour
{
  public:
    explicit Updater(MemLabel label) : Behaviour(label), m_Node(this) {}
    void AddToManager() override { GetBehaviourManager().AddBehaviour(m_Node, 0); }
    void RemoveFromManager() override { GetBehaviourManager().RemoveBehaviour(m_Node); }
    void Update() override
    {
        // Calling an empty std::function throws, and most tests set no hook, so it is tested
        // first.
        if (ComponentTest::s_OnUpdate)
            ComponentTest::s_OnUpdate(*GetGameObject());
    }

  private:
    // The same node is passed to add and to remove, so it must live as long as the behaviour is
    // registered.
    BehaviourListNode m_Node;
};

// The id is part of the type, so StandIn<23, Component> and StandIn<65, Component> have separate
// GetClassID and Produce functions although they share a base.
template <int ID, class Base> class StandIn : public Base
{
  public:
    explicit StandIn(MemLabel label) : Base(label) {}
    int GetClassID() const override { return ID; }
    static Object* Produce(MemLabel label, int) { return NORVO_NEW(StandIn, label, label); }
};

// baseID is the parent in the registry and Base the parent in C++, and the two may differ:
// SpriteRenderer is registered under Renderer but built on Component, since Renderer has no C++
// type here.
template <int ID, class Base> void Register(int baseID, const char* name)
{
    Object::RegisterClass(ID, baseID, name, static_cast<int>(sizeof(StandIn<ID, Base>)), &StandIn<ID, Base>::Produce,
                          false);
}

// An abstract class has size 0 and no factory; it exists so that other classes can name it as
// their registered parent.
void RegisterAbstract(int id, int baseID, const char* name)
{
    Object::RegisterClass(id, baseID, name, 0, nullptr, true);
}

void ReceiverHandler(Object* receiver, int, MessagePayload&)
{
    if (ComponentTest::s_OnReceive)
        ComponentTest::s_OnReceive(*static_cast<Norvo::Component*>(receiver)->GetGameObject());
}

// Each abstract parent is registered ahead of the classes that name it, for example 56 before
// BoxCollider and 180 before AudioListener. Keep that order when adding one.
void RegisterStandIns()
{
    using Norvo::Component;
    Register<23, Component>(ClassID::kComponent, "MeshFilter");
    RegisterAbstract(ClassID::kRenderer, ClassID::kComponent, "Renderer");
    Register<24, Component>(ClassID::kRenderer, "MeshRenderer");
    Register<212, Component>(ClassID::kRenderer, "SpriteRenderer");
    Register<ClassID::kRigidbody, Component>(ClassID::kComponent, "Rigidbody");
    Register<ClassID::kRigidbody2D, Component>(ClassID::kComponent, "Rigidbody2D");
    RegisterAbstract(56, ClassID::kComponent, "Collider");
    Register<65, Component>(56, "BoxCollider");
    Register<62, Component>(56, "SphereCollider");
    Register<63, Component>(56, "CapsuleCollider");
    Register<64, Component>(56, "MeshCollider");
    RegisterAbstract(57, ClassID::kComponent, "Joint");
    Register<59, Component>(57, "HingeJoint");
    Register<58, Component>(ClassID::kComponent, "ConstantForce");
    RegisterAbstract(53, ClassID::kComponent, "Collider2D");
    Register<61, Component>(53, "BoxCollider2D");
    RegisterAbstract(180, ClassID::kBehaviour, "AudioBehaviour");
    Register<81, IdleBehaviour>(180, "AudioListener");
    Register<82, IdleBehaviour>(180, "AudioSource");
    Register<169, IdleBehaviour>(ClassID::kBehaviour, "AudioLowPassFilter");
    Register<ClassID::kCanvas, IdleBehaviour>(ClassID::kBehaviour, "Canvas");
    // Built on the real Transform, because tests cast the result of GetTransform to Transform*.
    Register<ClassID::kRectTransform, Transform>(ClassID::kTransform, "RectTransform");
    Register<ClassID::kCamera, IdleBehaviour>(ClassID::kBehaviour, "Camera");
    Register<ComponentTest::kReceiverClassID, Component>(ClassID::kComponent, "Receiver");
    Register<ComponentTest::kUpdaterClassID, Updater>(ClassID::kBehaviour, "Updater");
}
} // namespace

// GoogleTest accepts only letters, digits and underscores in parameter names, and they must be
// unique within a suite. "a rigidbody a joint needs" becomes "a_rigidbody_a_joint_needs"; labels
// that differ only in punctuation would collide.
std::string TestCaseName(const char* label)
{
    std::string name = label;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

void ComponentTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.managerContext = false;
    hostOptions.prepare = [&] { ResetPlayerServices(); };
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        RegisterAssetBundleClasses();
        // Registered under the lowest stand-in id, so the registration runs after the scene classes' bases.
        Object::RegisterClassCallbacks(23, &RegisterStandIns, nullptr, nullptr, nullptr);
        InstallTransformHierarchyServices();
        InstallComponentRuleServices();
    };
    hostOptions.registerMessages = [&]
    { RegisterMessageHandler(kReceiverClassID, Messages::kApplicationPause, &ReceiverHandler, 0); };
    StartEngineHost(hostOptions);
    s_OnReceive = nullptr;
    s_OnUpdate = nullptr;
}

// Static because ReceiverHandler and Updater hold no pointer to the running fixture.
std::function<void(Norvo::GameObject&)> ComponentTest::s_OnReceive;
std::function<void(Norvo::GameObject&)> ComponentTest::s_OnUpdate;

// The hooks go first: they may capture locals of the test body, which has already returned, and
// deleting objects must not reach them. Objects are deleted while their classes are still
// registered, and the host stops last.
void ComponentTest::TearDown()
{
    s_OnReceive = nullptr;
    s_OnUpdate = nullptr;
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    ResetPlayerServices();
    ResetObjectsServices();
    StopEngineHost();
}

Norvo::GameObject* ComponentTest::MakeGameObject(const char* name)
{
    // The nullptr ends the variadic list of component names.
    return Norvo::CreateGameObjectUnchecked(name, "Transform", nullptr);
}

int ComponentTest::ClassOf(const char* name)
{
    return Object::GetClassIDByCName(name);
}

std::vector<std::string> ComponentTest::ComponentNames(const Norvo::GameObject& gameObject)
{
    std::vector<std::string> names;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        names.push_back(Object::GetClassNameForID(gameObject.GetComponentClassIDAtIndex(i)));
    return names;
}
