/*
 * Gives each test a freshly started engine host with a three-level hierarchy, and takes both down
 * again afterwards. SetUp registers the classes through callbacks given to the host and only then
 * creates objects; TearDown destroys the objects before it cleans up the classes and services they
 * rely on. Created objects are remembered by instance ID in m_Objects, whose order is also the
 * order of destruction. The remaining helpers attach probes, describe curves and load clips from
 * bytes.
 */
#include "Tests/Runtime/Animation/Generic/GenericBindingFixture.h"

#include <cstdlib>
#include <cstring>

#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ClassFieldTable.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Tests/Runtime/Animation/Generic/RuntimeClipBytes.h"

NORVO_IMPLEMENT_OBJECT_CLASS(GenericBindingTesting::FieldProbe)

namespace GenericBindingTesting
{
template <class TransferFunction> void FieldProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Speed);
    TRANSFER(m_Flag);
    TRANSFER(m_Count);
    // This flag is all that sets m_Toggle apart from the plain byte m_Count, and the binding tests
    // depend on it.
    TRANSFER_WITH_FLAGS(m_Toggle, 0x100);
    // Three one-byte fields precede this point; the padding brings the stream back to a four-byte
    // boundary for the floats that follow.
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_Hidden, 0x800000);
    TRANSFER(m_Offset);
}

NORVO_IMPLEMENT_TRANSFER(FieldProbe)

void FieldProbe::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ++awakeCount;
    // Calling an empty std::function throws, so a probe without a hook must skip the call.
    if (onAwake)
        onAwake();
}

void GenericBindingTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.clearFieldRenames = true;
    hostOptions.prepare = [&] { ResetAnimationGlobals(); };
    hostOptions.registerClasses = [&]
    {
        RegisterSceneClasses();
        RegisterManagerClasses();
        RegisterTransformClasses();
        InstallTransformHierarchyServices();
        RegisterLegacyAnimationClasses();
        NORVO_REGISTER_CLASS(FieldProbe);
        // A virtual call: a derived fixture adds its classes here, in the same registration step
        // as the engine's.
        RegisterTestClasses();
    };
    StartEngineHost(hostOptions);
    // Parents come first, since each child is attached to its parent while it is being created.
    m_Root = &NewTransform("Root");
    m_Arm = &NewTransform("Arm", m_Root);
    m_Hand = &NewTransform("Hand", m_Arm);
}

void GenericBindingTest::TearDown()
{
    for (int id : m_Objects)
        if (Object* object = Object::IDToPointer(id))
            DestroySingleObject(object);
    m_Objects.clear();
    Object::CleanupAllClasses();
    DestroyMessageHandler();
    ResetObjectsServices();
    StopEngineHost();
    ResetAnimationGlobals();
}

Transform& GenericBindingTest::NewTransform(const char* name, Transform* parent)
{
    auto* gameObject = static_cast<Norvo::GameObject*>(
        Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    auto* transform =
        static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AddComponentInternal(transform);
    if (parent)
        transform->SetParent(parent);
    gameObject->AwakeFromLoad(kDefaultAwakeFromLoad);
    gameObject->Activate();
    // Inserted at the front, so that later objects are destroyed first: Hand, then Arm, then Root.
    // Objects appended at the back, such as clips, outlive the game objects.
    m_Objects.insert(m_Objects.begin(), gameObject->GetInstanceID());
    return *transform;
}

FieldProbe& GenericBindingTest::AddProbe(Transform& transform)
{
    auto* probe =
        static_cast<FieldProbe*>(Object::Produce(kFieldProbeClassID, 0, kMemBaseObject, kCreateObjectDefault));
    transform.GetGameObject()->AddComponentInternal(probe);
    probe->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The after-load call just made is set-up, so tests count from zero.
    probe->awakeCount = 0;
    return *probe;
}

GenericBinding GenericBindingTest::Binding(const char* path, int classID, const char* attribute, bool pptr)
{
    GenericBinding binding;
    // The root is addressed by 0 and not by the hash of an empty string. The path must not be
    // null, as its first character is read.
    binding.path = *path ? FieldPathHash(path) : 0;
    binding.classID = static_cast<uint16_t>(classID);
    // For class 4 the attribute is a number written as text, so "3" gives 3; for other classes it
    // is the hash of the field's path.
    binding.attribute =
        classID == 4 ? static_cast<uint32_t>(std::strtoul(attribute, nullptr, 10)) : FieldPathHash(attribute);
    binding.isPPtrCurve = pptr ? 1 : 0;
    return binding;
}
AnimationClip& GenericBindingTest::ReadClip(const RuntimeClipRecipe& recipe, const char* name)
{
    auto* clip =
        static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Recorded before the bytes are read, so the clip is already due for clean-up while it loads.
    m_Objects.push_back(clip->GetInstanceID());
    ReadObjectFromVector(*clip, BuildRuntimeClipBytes(recipe));
    clip->CheckConsistency();
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    clip->SetName(name);
    return *clip;
}
} // namespace GenericBindingTesting
