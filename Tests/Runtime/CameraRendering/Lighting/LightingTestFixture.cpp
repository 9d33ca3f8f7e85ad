/*
 * Builds the state a lighting test needs on top of the camera fixture and offers helpers to make
 * objects and read back what reached the device. SetUp makes a recording device current, fills the
 * built-in name tables, then creates render settings and publishes them as the scene's manager.
 * Tests change lights or settings, and Vector, Keyword and CallsStartingWith read the outcome from
 * the device and the global keyword set. Since keywords, manager pointer and device globals
 * outlive a test, TearDown clears them before the base fixture's own teardown.
 */
#include "Tests/Runtime/CameraRendering/Lighting/LightingTestFixture.h"

#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/BuiltinShaderParamNames.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

void LightingTest::RegisterMoreClasses()
{
    RegisterTexturesTextClasses();
    RegisterShadingClasses();
}

void LightingTest::SetUp()
{
    CameraTest::SetUp();
    device = &MakeRecordingGfxDeviceCurrent();
    InitializeBuiltinParamNames();
    settings = static_cast<RenderSettings*>(
        Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Produce gives a bare object, so the defaults are filled in before the settings become
    // visible through the manager context.
    settings->ResetToDefaults();
    SetManagerPtrInContext(ManagerContext::kRenderSettings, settings);
}

void LightingTest::TearDown()
{
    SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
    ResetRenderSettingsGlobals();
    g_ShaderKeywords.Reset();
    ResetGfxDeviceGlobals();
    CameraTest::TearDown();
}

Light* LightingTest::MakeLight(int type, const Vector3f& position, const Quaternionf& rotation)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Light", "Transform", "Light", nullptr);
    Transform* transform = static_cast<Transform*>(gameObject->GetTransform());
    transform->SetPosition(position);
    transform->SetRotation(rotation);
    Light* light = gameObject->QueryComponent<Light>();
    light->SetType(type);
    return light;
}

Texture2D* LightingTest::MakeTexture(int width, int height)
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, 0);
    return texture;
}

const float* LightingTest::Vector(const char* name) const
{
    int index = -1;
    EXPECT_TRUE(FindBuiltinVectorParam(name, &index)) << name;
    // EXPECT_TRUE records an unknown name but does not stop the test, so an index still at -1
    // becomes 0 to keep the read inside the array.
    return device->GetBuiltinParamValues().vectors[index < 0 ? 0 : index];
}

bool LightingTest::Keyword(const char* name)
{
    return g_ShaderKeywords.IsEnabled(GetShaderKeywordIndex(name));
}

int LightingTest::CallsStartingWith(const std::string& text) const
{
    int count = 0;
    // Compares just the first text.size() characters. A call shorter than the text does not match,
    // and an empty text matches every call.
    for (const std::string& call : device->Calls())
        count += call.compare(0, text.size(), text) == 0;
    return count;
}
