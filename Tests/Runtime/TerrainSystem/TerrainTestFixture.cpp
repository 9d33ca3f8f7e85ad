/*
 * Brings up the physics fixture with terrain, camera, shading and texture classes, and builds the
 * scene objects that terrain tests need. A small probe component stands in as a listener: its
 * message handler appends each terrain change value to one static list, which SetUp empties before
 * the classes start. The Make helpers hand out references the caller does not have to free, and
 * TearDown looks up terrain data by class to destroy it ahead of the physics tear-down.
 */
#include "TerrainTestFixture.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TerrainSystem/TerrainCollider.h"
#include "Runtime/TerrainSystem/TerrainModule.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"

NORVO_IMPLEMENT_OBJECT_CLASS(TerrainChangeProbe)
std::vector<int> TerrainChangeProbe::s_Received;

namespace
{
// The receiving object is ignored, so all listeners share one list: two probes that each receive 4
// leave {4, 4}.
void HearTerrainChanged(Object*, int, MessagePayload& payload)
{
    TerrainChangeProbe::s_Received.push_back(payload.GetInt());
}
} // namespace

void TerrainTest::SetUp()
{
    TerrainChangeProbe::s_Received.clear();
    PhysicsTest::SetUp();
    StartClasses();
}

void TerrainTest::TearDown()
{
    std::vector<Object*> datas;
    Object::FindObjectsOfType(ClassID::kTerrainData, &datas, false);
    for (Object* data : datas)
        DestroySingleObject(data);
    PhysicsTest::TearDown();
}

void TerrainTest::RegisterExtraClasses()
{
    RegisterTexturesTextClasses();
    RegisterShadingClasses();
    RegisterCameraRenderingClasses();
    RegisterTerrainClasses(0);
    // MakeListener adds the probe by class ID, which needs this registration.
    NORVO_REGISTER_CLASS(TerrainChangeProbe);
}

void TerrainTest::RegisterExtraMessageHandlers()
{
    // The declared parameter type has to agree with the GetInt call in the handler.
    RegisterMessageHandler(TerrainChangeProbe::kClassID, Messages::kTerrainChanged, &HearTerrainChanged,
                           kMessageParamInt);
}

Norvo::GameObject& TerrainTest::MakeListener(const char* name)
{
    Norvo::GameObject& gameObject = MakeObject(name, Vector3f(0, 0, 0));
    Norvo::AddComponentUnchecked(gameObject, TerrainChangeProbe::kClassID);
    // Runs after the probe is attached, so the mask takes its messages into account; computed
    // earlier, it would miss them.
    gameObject.UpdateMessageMask();
    return gameObject;
}

TerrainData& TerrainTest::MakeData(int resolution, const Vector3f& size)
{
    TerrainData* data =
        static_cast<TerrainData*>(Object::Produce(ClassID::kTerrainData, 0, kMemDefault, kCreateObjectDefault));
    // Object::Produce only makes the object; it is woken here before its heightmap is touched.
    data->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    data->GetHeightmap().SetResolution(resolution);
    data->GetHeightmap().SetSize(size);
    return *data;
}

Norvo::GameObject& TerrainTest::MakeObject(const char* name, const Vector3f& position, const char* component)
{
    // The argument list ends at the first null, so a null component yields an object with just a
    // Transform.
    Norvo::GameObject* gameObject = Norvo::CreateGameObject(name, "Transform", component, nullptr);
    static_cast<Transform*>(gameObject->GetTransform())->SetPosition(position);
    return *gameObject;
}

TerrainCollider& TerrainTest::MakeCollider(const Vector3f& position)
{
    // No terrain data is assigned here; a test that needs some sets it on the returned collider.
    return *MakeObject("Terrain", position, "TerrainCollider").QueryComponent<TerrainCollider>();
}

Camera& TerrainTest::MakeCurrentCamera(uint32_t cullingMask)
{
    Camera& camera = *MakeObject("Camera", Vector3f(0, 10, 0), "Camera").QueryComponent<Camera>();
    camera.SetCullingMask(cullingMask);
    GetRenderManager().SetCurrentCamera(&camera);
    return camera;
}

void TerrainTest::NextFrame()
{
    // Advances the time manager alone; no physics step or rendering is started from here.
    time->Update();
}
