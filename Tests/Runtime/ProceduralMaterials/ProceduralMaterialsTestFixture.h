#pragma once
// Each test starts from an empty class registry with the object core, the texture, shading and
// procedural classes (so a generation system runs), a device that records every 2D upload, and
// a package compiled from a small text source: a 2x2 checker lit by the "level" input, sized by
// "$outputsize" (log2 4 x 4 by default).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceArchive.h"
#include "Runtime/ProceduralMaterials/SubstanceSystem.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

struct RecordedUpload
{
    TextureID texture = 0;
    std::vector<uint8_t> bytes;
    int width = 0;
    int height = 0;
    int format = 0;
    int mipCount = 0;
    uint32_t flags = 0;
};

class UploadRecordingDevice : public RecordingGfxDevice
{
  public:
    void UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* srcData, int srcSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usageMode,
                         int colorSpace) override;
    std::vector<RecordedUpload> uploads;
};

class ProceduralMaterialsTest : public ::testing::Test
{
  protected:
    // Package UIDs of the fixture's package.
    static constexpr uint32_t kOutputSizeUID = 10;
    static constexpr uint32_t kSeedUID = 11;
    static constexpr uint32_t kLevelUID = 12;
    static constexpr uint32_t kCheckerOutputUID = 20;

    void SetUp() override;
    void TearDown() override;

    SubstanceSystem& System() { return *GetSubstanceSystem(); }
    SubstanceArchive* MakeArchive(const char* source = nullptr);
    ProceduralTexture* MakeTexture(uint32_t packageUID, int format = 1);
    // A material of the fixture's prototype with the package's three inputs and one raw texture; not
    // awoken.
    ProceduralMaterial* MakeMaterial(SubstanceArchive* archive, const char* name = "Checker",
                                     uint32_t outputUID = kCheckerOutputUID);
    // Frames (Integrate 0, then 1 ms) until done() holds or five seconds pass; false on time-out.
    bool PumpUntil(const std::function<bool()>& done);
    std::vector<RecordedUpload> UploadsOf(const ProceduralTexture& texture) const;

    UploadRecordingDevice m_Device;
};
