/*
 * Starts an engine host with the object and texture classes before each test and takes it down
 * afterwards. SetUp starts the host first, then resets the texture globals and the graphics caps,
 * and last sets the recording device and the sprite mesh services. Tests do not free what
 * MakeObject and MakeTexture give them: TearDown finds the remaining objects and deletes them
 * while the device is still set.
 */
#include "Tests/Runtime/CameraRendering/TextureObjectFixture.h"

#include <vector>

#include "Runtime/CameraRendering/SpriteMesh/SpriteMeshServices.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextReset.h"

void TextureObjectTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterTexturesTextClasses();
    };
    hostOptions.installServices = [&] { InstallObjectsServices(); };
    StartEngineHost(hostOptions);
    ResetTexturesTextGlobals();
    ResetGraphicsCaps();
    // These values must follow ResetGraphicsCaps, which would otherwise undo them.
    GetGraphicsCaps().npot = kNPOTFull;
    GetGraphicsCaps().maxTextureSize = 4096;
    for (uint8_t& supported : GetGraphicsCaps().supportsTextureFormat)
        supported = 1;
    SetGfxDevice(&m_Device);
    InstallSpriteMeshServices();
}

void TextureObjectTest::TearDown()
{
    // The list is complete before the first deletion, so the search does not run over objects that
    // are going away.
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    SetGfxDevice(nullptr);
    ResetTexturesTextGlobals();
    ResetGraphicsCaps();
    Object::CleanupAllClasses();
    ResetObjectsServices();
    StopEngineHost();
}

Object* TextureObjectTest::MakeObject(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    object->ResetToDefaults();
    return object;
}

Texture2D* TextureObjectTest::MakeTexture(int width, int height, TextureFormat format, bool mipmap)
{
    Texture2D* texture = Make<Texture2D>();
    // ASSERT_TRUE returns without a value and cannot be used in a function that returns a pointer,
    // so the texture is returned even when this check fails.
    EXPECT_TRUE(texture->InitTexture(width, height, format, mipmap ? kTexInitMipMap : 0, 1, 0));
    return texture;
}
