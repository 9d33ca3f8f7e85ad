/*
 * Builds a scene on top of the resources fixture, so that tests can put assets in use through a
 * component and then collect the unused ones. SetUp layers the services, classes and message
 * tables in a fixed order. MakeUser creates the objects that refer to assets, and Collect runs the
 * pass and hands back its log text.
 */
#include "Tests/Runtime/Player/Resources/CollectorTestFixture.h"

#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Player/Resources/CollectUnusedAssets.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Tests/Support/LogCapture.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AssetUser)

template <class TransferFunction> void AssetUser::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Assets);
}

NORVO_IMPLEMENT_TRANSFER(AssetUser)

void CollectorTest::RegisterExtraClasses()
{
    RegisterSceneClasses();
    RegisterTransformClasses();
    NORVO_REGISTER_CLASS(AssetUser);
}

void CollectorTest::SetUp()
{
    ResetPlayerServices();
    ResourcesTest::SetUp();
    InstallTransformHierarchyServices();
    CreateMessageHandler();
    // The base SetUp has already registered the scene classes through RegisterExtraClasses, so
    // these callbacks and the tables built after them include those classes.
    Object::CallInitializeCallbacks();
    BuildMessageHandlerTables();
}

void CollectorTest::TearDown()
{
    // The base teardown destroys the remaining objects, so it runs before the services are reset.
    ResourcesTest::TearDown();
    ResetObjectsServices();
    ResetPlayerServices();
}

AssetUser* CollectorTest::MakeUser(const char* name, const std::vector<Object*>& assets)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked(name, "Transform", "AssetUser", nullptr);
    AssetUser* user = gameObject->QueryComponent<AssetUser>();
    for (Object* asset : assets)
        user->m_Assets.push_back(PPtr<Object>(asset));
    return user;
}

std::string CollectorTest::Collect(bool walkManagedHeap)
{
    LogCapture log;
    CollectUnusedAssets(walkManagedHeap);
    return log.All();
}
