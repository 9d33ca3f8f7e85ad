#pragma once
// A translated shader program on Metal: the program text ("metal_vs" or "metal_fs", a separator,
// then Metal source with the entry point "xlatMtlMain") compiled at creation, and the variants for
// each fog mode, made on first request by patching fog into the text. A variant that cannot be
// made falls back to the program as written, for the program's life.
//
//   GpuProgramMetal* program = CreateGpuProgramMetal(text);  // never null; see IsSupported
//   MTLFunctionRef function = program->GetFunction(fogMode);
//   program->ApplyGpuProgram(params, buffer, ring);           // constants into the ring's block
//
// Owned by the device that created it (GfxDevice::DestroyGpuProgram). Main thread only.
#include <cstdint>
#include <string>

#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevices/GpuProgram.h"

class GfxDevice;
class GpuProgramParameters;
class MaterialPropertyBlock;
class MetalConstantRing;

class GpuProgramMetal : public GpuProgram
{
  public:
    enum : int
    {
        kVariantCount = 4,
    };
    // stage: 1 vertex, 2 fragment.
    explicit GpuProgramMetal(int stage) : m_Stage(stage) {}
    bool IsSupported() const override { return !m_NotSupported; }

    int GetStage() const { return m_Stage; }
    const std::string& GetSource() const { return m_Source; }
    // The function for fog mode 0 to 3 (0 none, 1 linear, 2 exp, 3 exp2); variant 0 for others.
    MTLFunctionRef GetFunction(int fogMode);
    uint32_t GetFailedVariants() const { return m_FailedVariants; }
    // Writes the stage's constants from the prepared buffer into the ring's current block and binds
    // the textures that follow them through the device.
    void ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* buffer, MetalConstantRing& ring,
                         GfxDevice& device) const;

    // For the creation functions.
    bool CompileVariant(const std::string& source, const char* entryName, int variant);
    bool TakeEntryPoint(const MTLLibrary& library, const char* entryName, int variant);
    void SetSource(const std::string& source) { m_Source = source; }
    void SetNotSupported() { m_NotSupported = true; }

  private:
    MTLFunctionRef m_Functions[kVariantCount];
    int m_Stage;
    std::string m_Source;
    uint32_t m_FailedVariants = 0;
    bool m_NotSupported = false;
};

GpuProgramMetal* CreateGpuProgramMetal(const std::string& text);
// Null when the source does not compile or lacks the entry point.
GpuProgramMetal* CreateGpuProgramMetalFromSource(int stage, const std::string& source, const char* entryName);
GpuProgramMetal* CreateGpuProgramMetalFromLibrary(int stage, const MTLLibrary& library, const char* entryName);
// Null on a compile error; errors and warnings print with the source listing.
MTLLibraryRef NewMetalLibrary(const std::string& source);

// The fog patches of translated program text; false when an anchor is missing.
bool PatchVertexFog(std::string& text, int fogMode);
bool PatchFragmentFog(std::string& text);

// Writes count values of a constant of the given type (0 float, 1 int, 2 bool, 3 half, 4 short).
void WriteMetalConstant(uint8_t* destination, int type, const float* source, int count);
// The constants of the stage's first constant buffer into the ring's block: from a prepared buffer
// (cursor, which then moves past them) or, without one, from a flat values block (vectors at
// 16 x nameID, matrices at 1,888 + 64 x nameID).
void WriteProgramConstants(int stage, const GpuProgramParameters& params, const uint8_t* values, const uint8_t** cursor,
                           MetalConstantRing& ring);

// A draw's property overrides for one stage: textures rebind through the device, constants of the
// stage's first constant buffer are written into its block (4x4 records as floats or halves, vector
// records converted to the constant's type); names the program does not read are skipped.
void ApplyMaterialPropertiesMetal(const MaterialPropertyBlock& block, const GpuProgramParameters& params, int stage,
                                  GfxDevice& device, MetalConstantRing& ring);
