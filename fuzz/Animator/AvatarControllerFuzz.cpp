// Feeds arbitrary bytes to the streamed reads of an avatar and an animator controller as loading does
// (read, consistency check, awake), then gives both to an animator on a small hierarchy and steps it.
// The input is the avatar's bytes and the controller's, split at the 32-bit length in front. Whatever
// the data, nothing may crash, and an asset that read writes bytes that read to the same bytes again.
// The seeds: a humanoid rig and a fresh avatar, each with a controller of two layers and a transition.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineEvaluation.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Animator/AnimationModule.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorController.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Tests/Runtime/AnimationCore/Human/HumanFixture.h"

namespace
{
// The controller's condition and its parameter entry must carry the same ID to find each other, so
// both use kMoveID. No condition built here refers to kSpeedID.
const uint32_t kMoveID = 71;
const uint32_t kSpeedID = 72;

// The cast is unchecked, so T::kClassID has to name T itself. The object comes back without having
// been awoken: callers fill it first, then call AwakeFromLoad, and destroy it or attach it to a
// game object.
template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

std::vector<uint8_t> Written(Object& object)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(object, bytes);
    return bytes;
}

// Reads as loading does; an asset that read must write what reads back to the same bytes.
template <class T> T* Read(const uint8_t* data, size_t size)
{
    // The same steps in the same order run on both copies, so a difference in the bytes comes from
    // the write and read, not from one copy having been checked or awoken differently.
    T* asset = Produce<T>();
    ReadObjectFromVector(*asset, std::vector<uint8_t>(data, data + size));
    asset->CheckConsistency();
    asset->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The comparison starts from this first write rather than from the input: arbitrary bytes may
    // be cut short or corrected by the checks, so they need not equal what the asset writes. From
    // here on the bytes must be stable.
    const std::vector<uint8_t> written = Written(*asset);
    T* again = Produce<T>();
    ReadObjectFromVector(*again, written);
    again->CheckConsistency();
    again->AwakeFromLoad(kDefaultAwakeFromLoad);
    FuzzSupport::Require(Written(*again) == written);
    // Only the second copy ends here; the first goes to the caller, who destroys it.
    DestroySingleObject(again);
    return asset;
}

// Builds one active game object with a transform. The parent is set before the object is awoken
// and activated, so it comes up in its final place; a null parent leaves it a root. The object is
// reached through the returned transform and goes when its root's hierarchy is destroyed.
Transform* NewTransform(const char* name, Transform* parent)
{
    auto* gameObject = Produce<Norvo::GameObject>();
    gameObject->SetName(name);
    auto* transform = Produce<Transform>();
    gameObject->AddComponentInternal(transform);
    if (parent)
        transform->SetParent(parent);
    gameObject->AwakeFromLoad(kDefaultAwakeFromLoad);
    gameObject->Activate();
    return transform;
}

// Two layers over one machine: "Still" moves on to "Moving" once the trigger is set.
AnimatorController* BuildController()
{
    using namespace kinemo;
    memory::ChainedAllocator chain(1 << 14);
    const uint32_t layerCount = 2;
    // The condition tests the kMoveID trigger. In the transition below, the first 1 counts the
    // conditions and the second is the index of "Moving" in states.
    ConditionConstant* move = CreateConditionConstant(kConditionIf, kMoveID, 0, 0, chain);
    TransitionConstant* toMoving = CreateTransitionConstant(&move, 1, 1, chain);
    // One entry per layer, as both states are made for layerCount layers; null means the state has
    // no blend tree there.
    BlendTreeConstant* noTrees[layerCount] = {nullptr, nullptr};
    StateConstant* states[2] = {
        CreateStateConstant(&toMoving, 1, 1.0f, false, false, 0, noTrees, layerCount, 11, 11, 0, true, chain),
        CreateStateConstant(nullptr, 0, 2.0f, true, true, 0.25f, noTrees, layerCount, 12, 12, 3, false, chain)};
    StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, layerCount, chain);
    // Both layers name machine 0, the single one handed to the controller. Only the second has the
    // IK pass, so one seed holds both settings of the flag.
    LayerConstant* layers[layerCount] = {CreateLayerConstant(0, 0, chain), CreateLayerConstant(0, 1, chain)};
    layers[1]->m_IKPass = true;
    // The order here fixes the order of the parameters: entry 0 is the trigger and gets kMoveID,
    // entry 1 the float and gets kSpeedID. Swapping the kinds alone would leave the condition
    // testing a float.
    uint32_t kinds[2] = {kTriggerValue, kFloatValue};
    ValueArrayConstant* parameters = CreateValueArrayConstantFromKinds(kinds, 2, chain);
    parameters->m_ValueArray[0].m_ID = kMoveID;
    parameters->m_ValueArray[1].m_ID = kSpeedID;
    ValueArray* defaults = CreateValueArray(*parameters, chain);
    ControllerConstant* constant =
        CreateControllerConstant(layerCount, layers, 1, &machine, parameters, defaults, chain);
    auto* controller = Produce<AnimatorController>();
    // IDs 11 and 12 are the ones the two states were created with, so their names resolve.
    controller->SetAsset(constant, PathHashTable{{11, "Still"}, {12, "Moving"}, {500, "Base"}}, {});
    controller->AwakeFromLoad(kDefaultAwakeFromLoad);
    return controller;
}

// Layout: a 4-byte length in native byte order, the avatar, then the controller, which needs no
// length because it takes the rest. An avatar of 300 bytes and a controller of 500 make 804 bytes
// with 300 in front.
std::vector<uint8_t> Seed(Object& avatar, Object& controller)
{
    const std::vector<uint8_t> avatarBytes = Written(avatar);
    const std::vector<uint8_t> controllerBytes = Written(controller);
    const uint32_t length = static_cast<uint32_t>(avatarBytes.size());
    std::vector<uint8_t> seed(sizeof(length));
    std::memcpy(seed.data(), &length, sizeof(length));
    seed.insert(seed.end(), avatarBytes.begin(), avatarBytes.end());
    seed.insert(seed.end(), controllerBytes.begin(), controllerBytes.end());
    return seed;
}

void WriteSeeds(const std::string& directory)
{
    AnimatorController* controller = BuildController();
    HumanFixture rig;
    // Bone i gets ID 1000 + i, which the path table below relies on: bone 1 is 1001, "Hips". These
    // paths also match the transforms each fuzz run creates.
    for (uint32_t i = 0; i < rig.skeleton->m_Count; ++i)
        rig.skeleton->m_ID[i] = 1000 + i;
    rig.MapAll();
    kinemo::FoldMissingBoneMasses(*rig.human);
    kinemo::InitHumanFromPose(*rig.human, *rig.global);
    kinemo::BuildHumanColliders(*rig.human, *rig.global);
    kinemo::AvatarConstant* constant = kinemo::CreateAvatarConstant(rig.skeleton, rig.global, rig.reference, rig.human,
                                                                    nullptr, -1, kinemo::xform(), rig.chain);
    auto* humanoid = Produce<Avatar>();
    humanoid->SetAsset(constant, PathHashTable{{1000, ""}, {1001, "Hips"}, {1002, "Hips/LeftUpperLeg"}});
    FuzzSupport::WriteSeed(directory, "humanoid", Seed(*humanoid, *controller));
    // Gets no SetAsset call, so this seed covers an avatar without a skeleton or human.
    auto* fresh = Produce<Avatar>();
    FuzzSupport::WriteSeed(directory, "fresh", Seed(*fresh, *controller));
    DestroySingleObject(humanoid);
    DestroySingleObject(fresh);
    DestroySingleObject(controller);
}

void Start()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterSceneClasses();
        RegisterManagerClasses();
        RegisterTransformClasses();
        InstallTransformHierarchyServices();
        RegisterAnimationClasses(0);
        RegisterRenderersClasses();
    };
    StartEngineHost(hostOptions);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    // The host must be up before the seeds are written, since they are made from real engine
    // objects of the registered classes.
    Start();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

// The host is started once and serves every input, so whatever a run creates must be destroyed
// before it returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint32_t length = 0;
    if (size < sizeof(length))
        return 0;
    std::memcpy(&length, data, sizeof(length));
    data += sizeof(length);
    size -= sizeof(length);
    // An input may claim more than it holds: a length of 1000 with 100 bytes left becomes 100, and
    // the controller then reads from zero bytes. The cast loses nothing, as size is below a 32-bit
    // value here.
    if (length > size)
        length = static_cast<uint32_t>(size);
    Avatar* avatar = Read<Avatar>(data, length);
    AnimatorController* controller = Read<AnimatorController>(data + length, size - length);

    // The hierarchy the seeds' rig names, so that a humanoid binds its hips and a leg.
    Transform* root = NewTransform("root", nullptr);
    Transform* hips = NewTransform("Hips", root);
    NewTransform("LeftUpperLeg", hips);
    auto* animator = Produce<Animator>();
    // Both assets are assigned before the animator is awoken, so it wakes with them in place.
    animator->SetAvatar(avatar);
    animator->SetRuntimeAnimatorController(controller);
    root->GetGameObject()->AddComponentInternal(animator);
    animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    // No parameter is set between the steps, so the states move only by what the input's own data
    // brings.
    for (int frame = 0; frame < 3; ++frame)
        animator->Update(0.1f);
    // The animator goes with the hierarchy first, while the controller and avatar it refers to
    // still exist.
    Norvo::DestroyGameObjectHierarchy(*root->GetGameObject());
    DestroySingleObject(controller);
    DestroySingleObject(avatar);
    return 0;
}
