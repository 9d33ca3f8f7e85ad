/*
 * Sets up and tears down the engine host around each avatar test, and makes the objects the tests
 * work with. SetUp registers the classes and the avatar message, and the helpers then produce
 * avatars, store and load them, and link recording users to them. What the users hear goes into
 * one static list, which SetUp empties. The humanoid constant is built here too, from the human
 * fixture's skeleton.
 */
#include "Tests/Runtime/Animator/AvatarTestFixture.h"

#include "Runtime/Animator/AnimationModule.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Player/Utility/UserList.h"

namespace
{
// Stands in for an animator: an object with a user list that records what it hears.
const int kAvatarTestUserClassID = 1095;

class AvatarTestUser : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(AvatarTestUser, kAvatarTestUserClassID, NamedObject)

  public:
    // The list is given this object as its owner, so a message sent through it arrives at this
    // user.
    explicit AvatarTestUser(MemLabel label) : NamedObject(label), users(this) {}
    // Static because it is registered as a handler for the class. The receiver supplies the name,
    // giving entries such as "A OnDidModifyAvatar".
    static void Heard(Object* receiver, int messageID, MessagePayload&)
    {
        s_Heard.push_back(std::string(receiver->GetName()) + " " + GetMessageHandler()->GetMessageName(messageID));
    }
    UserList users;
    static std::vector<std::string> s_Heard;
};
std::vector<std::string> AvatarTestUser::s_Heard;
} // namespace

NORVO_IMPLEMENT_OBJECT_CLASS(AvatarTestUser)

HumanoidConstant::HumanoidConstant()
{
    using namespace kinemo;
    MapAll();
    // The ids are plain numbers instead of path hashes, which is why the path table below uses
    // 1000 for node 0 and 1001 for node 1.
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
        skeleton->m_ID[i] = 1000 + i;
    FoldMissingBoneMasses(*human);
    InitHumanFromPose(*human, *global);
    BuildHumanColliders(*human, *global);
    // The same skeleton serves as the avatar's and, through human, as the human's, so node numbers
    // agree in both. The null and -1 stand for no root motion skeleton and no root motion bone.
    constant = CreateAvatarConstant(skeleton, global, reference, human, nullptr, -1, xform(), chain);
    paths[1000] = "";
    paths[1001] = "Hips";
}

void AvatarTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.clearFieldRenames = true;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        InstallTransformHierarchyServices();
        RegisterAnimationClasses(0);
        NORVO_REGISTER_CLASS(AvatarTestUser);
    };
    hostOptions.registerMessages = [&]
    {
        RegisterMessageHandler(AvatarTestUser::kClassID, Messages::kDidModifyAvatar, &AvatarTestUser::Heard,
                               Messages::kDidModifyAvatar.parameterClassID);
    };
    StartEngineHost(hostOptions);
    // The list is static and outlives the fixture, so entries from an earlier test must be dropped
    // here.
    AvatarTestUser::s_Heard.clear();
}

void AvatarTest::TearDown()
{
    m_Objects.clear();
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    // Objects go before the classes and the message handler are taken down, because an avatar
    // sends its users a message when it is destroyed. The search also finds objects that the tests
    // did not list in m_Objects.
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    DestroyMessageHandler();
    ResetObjectsServices();
    StopEngineHost();
}

Avatar& AvatarTest::NewAvatar()
{
    Object* object = Object::Produce(ClassID::kAvatar, 0, kMemBaseObject, kCreateObjectDefault);
    // Keeps the instance id instead of the pointer, so a test may destroy the avatar itself
    // without leaving a dangling pointer here.
    m_Objects.push_back(object->GetInstanceID());
    return *static_cast<Avatar*>(object);
}

std::vector<uint8_t> AvatarTest::Write(Avatar& avatar)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(avatar, bytes);
    return bytes;
}

Avatar& AvatarTest::Read(const std::vector<uint8_t>& bytes)
{
    Avatar& avatar = NewAvatar();
    ReadObjectFromVector(avatar, bytes);
    avatar.CheckConsistency();
    avatar.AwakeFromLoad(kDefaultAwakeFromLoad);
    return avatar;
}

void AvatarTest::AddRecordingUser(Avatar& avatar, const char* name)
{
    Object* object = Object::Produce(kAvatarTestUserClassID, 0, kMemBaseObject, kCreateObjectDefault);
    m_Objects.push_back(object->GetInstanceID());
    AvatarTestUser* user = static_cast<AvatarTestUser*>(object);
    user->SetName(name);
    // Users are told newest first: with A added and then B, the list reads B before A.
    avatar.AddUser(user->users);
}

std::vector<std::string>& AvatarTest::Heard()
{
    return AvatarTestUser::s_Heard;
}
