/*
 * Starts an engine around each procedural material test, builds the objects the tests work on, and
 * takes everything down again. MakeArchive compiles package text, and MakeMaterial ties such an
 * archive to one output texture and to three inputs whose identifiers match that text. The objects
 * are not owned by the test: TearDown finds and deletes those still alive. Generation advances
 * when PumpUntil steps the system, and its results reach the test through the uploads that the
 * device records and UploadsOf filters.
 */
#include "Tests/Runtime/ProceduralMaterials/ProceduralMaterialsTestFixture.h"

#include <chrono>

#include "Platform/ProceduralKit/KitTestHooks.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDevicesReset.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterialsInstall.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/Shading/ShadingReset.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextReset.h"
#include "tools/ProceduralPackages/PackageSource.h"

namespace
{
// The numbers 10, 11, 12 and 20 must stay equal to the UID constants in the fixture class, because
// MakeMaterial links its inputs and texture to the package through them. The graph name must
// likewise match the prototype name set there.
const char kCheckerSource[] = "graph Checker\n"
                              "input 10 $outputsize int2 2 2\n"
                              "input 11 $randomseed int 0\n"
                              "input 12 level float 1\n"
                              "node c checker cells=2\n"
                              "node lit mix src=c r=@level.0 g=@level.0 b=@level.0 a=1\n"
                              "output 20 lit\n";
} // namespace

// Keeps a copy of the bytes, so a test can look at them after the caller's buffer is gone, then
// passes the call on so that the base class sees it as well. A null or empty source is still
// recorded, with no bytes.
void UploadRecordingDevice::UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* srcData,
                                            int srcSize, int width, int height, int format, int mipCount,
                                            uint32_t uploadFlags, int skipMipLevels, int usageMode, int colorSpace)
{
    RecordedUpload upload;
    upload.texture = texture;
    if (srcData && srcSize > 0)
        upload.bytes.assign(srcData, srcData + srcSize);
    upload.width = width;
    upload.height = height;
    upload.format = format;
    upload.mipCount = mipCount;
    upload.flags = uploadFlags;
    uploads.push_back(upload);
    RecordingGfxDevice::UploadTexture2D(texture, dimension, srcData, srcSize, width, height, format, mipCount,
                                        uploadFlags, skipMipLevels, usageMode, colorSpace);
}

void ProceduralMaterialsTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.postInitializeCallbacks = true;
    // Puts global state back to its starting point, including the linker refusal switch, so that a
    // setting left by an earlier test cannot reach this one.
    hostOptions.prepare = [&]
    {
        ProceduralKit::SetLinkerStartRefused(false);
        ResetShadingGlobals();
        ResetGfxDevicesGlobals();
    };
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
        RegisterProceduralMaterialsClasses();
    };
    hostOptions.installServices = [&] { InstallObjectsServices(); };
    StartEngineHost(hostOptions);
    ResetTexturesTextGlobals();
    // The device is a member of the fixture, and GoogleTest builds a new fixture for each test, so
    // the list of uploads starts empty. The engine gets a plain pointer to it, which TearDown must
    // clear before the fixture is destroyed.
    SetGfxDevice(&m_Device);
    // A fatal failure in SetUp keeps the test body from running, so System() is not reached with a
    // null pointer.
    ASSERT_NE(GetSubstanceSystem(), nullptr);
}

void ProceduralMaterialsTest::TearDown()
{
    // The order matters: objects go first, while their classes and the device still exist. Class
    // clean-up then ends the generation system, and the device and the global state are let go
    // after that.
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    EXPECT_EQ(GetSubstanceSystem(), nullptr) << "the archive's clean-up hook ends the generation system";
    SetGfxDevice(nullptr);
    ResetTexturesTextGlobals();
    ResetShadingGlobals();
    ResetGfxDevicesGlobals();
    ResetObjectsServices();
    StopEngineHost();
    ProceduralKit::SetLinkerStartRefused(false);
}

SubstanceArchive* ProceduralMaterialsTest::MakeArchive(const char* source)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // An ASSERT cannot be used in a function that returns a value, so a package that fails to
    // compile is reported with its error text and the test carries on.
    EXPECT_TRUE(CompileProceduralPackage(source ? source : kCheckerSource, bytes, error)) << error;
    SubstanceArchive* archive = static_cast<SubstanceArchive*>(
        Object::Produce(ClassID::kSubstanceArchive, 0, kMemBaseObject, kCreateObjectDefault));
    archive->ResetToDefaults();
    archive->SetName("Package");
    archive->SetPackageData(bytes);
    return archive;
}

// Gives the texture the same package and current UID and awakens it at once, unlike the material
// that will hold it.
ProceduralTexture* ProceduralMaterialsTest::MakeTexture(uint32_t packageUID, int format)
{
    ProceduralTexture* texture = static_cast<ProceduralTexture*>(
        Object::Produce(ClassID::kProceduralTexture, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->SetPackageUID(packageUID);
    texture->SetCurrentUID(packageUID);
    texture->SetFormat(format);
    texture->AwakeFromLoad(kDefaultAwakeFromLoad);
    return texture;
}

ProceduralMaterial* ProceduralMaterialsTest::MakeMaterial(SubstanceArchive* archive, const char* name,
                                                          uint32_t outputUID)
{
    ProceduralMaterial* material = static_cast<ProceduralMaterial*>(
        Object::Produce(ClassID::kProceduralMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    material->ResetToDefaults();
    material->SetName(name);
    material->SetPrototypeName("Checker");
    material->SetPackagePPtr(archive);
    ProceduralTexture* texture = MakeTexture(outputUID);
    // The link is made in both directions: the texture names its material, and the material lists
    // the texture.
    texture->SetMaterialPPtr(material);
    material->SetTexturePPtrs({PPtr<ProceduralTexture>(texture)});
    // The position in this table becomes the input's internalIndex, so the order has to follow the
    // input lines of the package text. Only the size input uses both values.
    const struct
    {
        const char* name;
        uint32_t uid;
        int type;
        float value[2];
    } inputs[] = {{"$outputsize", kOutputSizeUID, 8, {2, 2}},
                  {"$randomseed", kSeedUID, 4, {0, 0}},
                  {"level", kLevelUID, 0, {1, 0}}};
    for (size_t i = 0; i < 3; ++i)
    {
        SubstanceInput input;
        input.name = inputs[i].name;
        input.internalType = inputs[i].type;
        input.internalIndex = static_cast<uint32_t>(i);
        input.internalIdentifier = inputs[i].uid;
        input.value.scalar[0] = inputs[i].value[0];
        input.value.scalar[1] = inputs[i].value[1];
        // Names the output that depends on this input.
        input.alteredTexturesUID.insert(outputUID);
        material->GetInputs().push_back(input);
    }
    return material;
}

bool ProceduralMaterialsTest::PumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the clock, so one that already holds returns true without a
    // frame, and one met by the last frame still counts even if the five seconds ran out during
    // it.
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        System().Integrate(0);
        Thread::Sleep(0.001);
    }
    return true;
}

// Returns copies in the order the uploads happened, so back() is the latest one. The list is empty
// if the texture was never uploaded, and a caller must rule that out before using back().
std::vector<RecordedUpload> ProceduralMaterialsTest::UploadsOf(const ProceduralTexture& texture) const
{
    std::vector<RecordedUpload> result;
    for (const RecordedUpload& upload : m_Device.uploads)
        if (upload.texture == texture.GetTextureID())
            result.push_back(upload);
    return result;
}
