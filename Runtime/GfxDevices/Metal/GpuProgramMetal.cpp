/*
 * Turns shader text into Metal functions and feeds them constants and textures. A program compiles
 * its plain function when it is created; GetFunction patches fog into the kept source and compiles
 * that on the first request for a fog mode. For drawing, ApplyGpuProgram walks a prepared buffer
 * with a single cursor, through loose values, constant buffers and texture records in that order,
 * so each step must consume exactly the bytes that belong to it. Constants go into the stage's
 * block of the ring, which has to be laid out beforehand, and material properties then overwrite
 * single constants there.
 */
#include "Runtime/GfxDevices/Metal/GpuProgramMetal.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Math/FloatToHalfConverter.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/Metal/MetalConstantRing.h"
#include "Runtime/GfxDevices/Metal/MetalRenderContext.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

namespace
{
const size_t kHeaderLength = 9; // "metal_vs" or "metal_fs" and a separator
const char* const kEntryPoint = "xlatMtlMain";
// A patched function reads its fog parameters from these buffer slots, so whoever binds the fog
// data must use the same numbers.
const int kVertexFogBufferIndex = 6;
const int kFragmentFogBufferIndex = 1;
// 118 vectors of 16 bytes make 1888 bytes.
const int kFlatMatrixBase = 1888; // the matrices follow 118 vectors
// Patching looks for this exact text. A shader that spells the parameter differently cannot get
// fog and keeps its plain function.
const char* const kUniformParameter = "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]";

void PrintTextByLines(const std::string& text)
{
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Longer lines are cut at 1023 characters; the rest of such a line is not printed.
        const size_t length = std::min<size_t>(end - start, 1023);
        ConsolePrintf("%.*s\n", (int)length, text.c_str() + start);
        start = end + 1;
    }
}

// Inserts before the first occurrence of anchor (after `from`); false when it is missing.
bool InsertBefore(std::string& text, const char* anchor, const std::string& insertion, size_t from = 0)
{
    const size_t at = text.find(anchor, from);
    if (at == std::string::npos)
        return false;
    text.insert(at, insertion);
    return true;
}

bool AddFogVarMember(std::string& text, bool output)
{
    // The search for the closing brace starts at the structure found here, so the member cannot
    // end up in a structure declared earlier in the text.
    const size_t structure = text.find(output ? "struct xlatMtlShaderOutput {" : "struct xlatMtlShaderInput {");
    return structure != std::string::npos && InsertBefore(text, "};", "  half fogVar;\n", structure);
}

std::string FogBufferParameter(int index)
{
    return "constant metalFogStruct& _mtl_fog [[buffer(" + std::to_string(index) + ")]], ";
}

// Values in the prepared buffer need not be aligned for their type, so they are copied out instead
// of being read through a cast pointer.
float ReadFloat(const uint8_t* at)
{
    float value;
    memcpy(&value, at, sizeof(value));
    return value;
}

int32_t ReadInt(const uint8_t* at)
{
    int32_t value;
    memcpy(&value, at, sizeof(value));
    return value;
}

// As the parameter code prepares values: a plain vector is 16 bytes, anything else a count and
// that many floats.
bool IsPreparedVector(const GpuProgramParameters::ValueParameter& value)
{
    return value.rows == 1 && value.arraySize <= 1;
}

// Must step over exactly what was written for the value. A 4x4 matrix is a count of 16 and 16
// floats, so 4 + 64 = 68 bytes; a plain vector takes 16 whatever its column count. A negative
// count is taken as 0.
const uint8_t* SkipPreparedValue(const GpuProgramParameters::ValueParameter& value, const uint8_t* at)
{
    if (IsPreparedVector(value))
        return at + 16;
    const int32_t count = ReadInt(at);
    return at + 4 + 4 * (count > 0 ? count : 0);
}
} // namespace

MTLLibraryRef NewMetalLibrary(const std::string& source)
{
    MTLDevice* device = GetMetalRenderContext().device.get();
    if (!device)
        return nullptr;
    MTLError error;
    MTLLibraryRef library = device->newLibraryWithSource(source, &error);
    // Metal can return a library together with an error text, as it does for warnings. The text
    // and the source are then printed, but the library is still used.
    if (!library || !error.localizedDescription.empty())
    {
        ConsolePrintf("%s\n%s\n\n",
                      error.localizedDescription.empty() ? "<unknown>" : error.localizedDescription.c_str(),
                      error.localizedFailureReason.c_str());
        PrintTextByLines(source);
    }
    return library;
}

bool GpuProgramMetal::TakeEntryPoint(const MTLLibrary& library, const char* entryName, int variant)
{
    m_Functions[variant] = library.newFunctionWithName(entryName);
    if (!m_Functions[variant])
        ConsolePrintf("Metal: Failed to get shader entry point '%s'\n", entryName);
    return m_Functions[variant] != nullptr;
}

bool GpuProgramMetal::CompileVariant(const std::string& source, const char* entryName, int variant)
{
    const MTLLibraryRef library = NewMetalLibrary(source);
    return library && TakeEntryPoint(*library, entryName, variant);
}

GpuProgramMetal* CreateGpuProgramMetal(const std::string& text)
{
    // Any text that does not start with the vertex header is taken as a fragment program.
    const int stage = text.compare(0, 8, "metal_vs") == 0 ? 1 : 2;
    GpuProgramMetal* program = new GpuProgramMetal(stage);
    // The whole text is kept, header included, because GetFunction patches a copy of it later and
    // cuts the header off again before compiling.
    program->SetSource(text);
    // The length is tested first because substr throws when it starts past the end. On failure the
    // program is returned marked as not supported, whereas the two functions below delete it and
    // return null.
    if (text.size() < kHeaderLength || !program->CompileVariant(text.substr(kHeaderLength), kEntryPoint, 0))
        program->SetNotSupported();
    return program;
}

// The source is not stored in the program, so a later fog request finds nothing to patch and ends
// with the plain function.
GpuProgramMetal* CreateGpuProgramMetalFromSource(int stage, const std::string& source, const char* entryName)
{
    GpuProgramMetal* program = new GpuProgramMetal(stage == 1 ? 1 : 2);
    if (program->CompileVariant(source, entryName, 0))
        return program;
    delete program;
    return nullptr;
}

GpuProgramMetal* CreateGpuProgramMetalFromLibrary(int stage, const MTLLibrary& library, const char* entryName)
{
    GpuProgramMetal* program = new GpuProgramMetal(stage == 1 ? 1 : 2);
    if (program->TakeEntryPoint(library, entryName, 0))
        return program;
    delete program;
    return nullptr;
}

// Fog mode 0 and modes out of range give the plain function, and so does a mode whose patch or
// compile fails. A caller therefore gets a usable function whenever the plain one compiled.
MTLFunctionRef GpuProgramMetal::GetFunction(int fogMode)
{
    if (fogMode < 1 || fogMode >= kVariantCount)
        return m_Functions[0];
    if (m_Functions[fogMode])
        return m_Functions[fogMode];
    // One bit per mode remembers a failure: mode 2 sets bit value 4. Without it every request
    // would patch, compile and print the errors again.
    if (m_FailedVariants & (1u << fogMode))
        return m_Functions[0];
    // Patching works on a copy, since a failed patch leaves its text half changed and each mode
    // has to start from the original.
    std::string patched = m_Source;
    const bool ok = m_Stage == 1 ? PatchVertexFog(patched, fogMode) : PatchFragmentFog(patched);
    if (ok && patched.size() > kHeaderLength && CompileVariant(patched.substr(kHeaderLength), kEntryPoint, fogMode))
        return m_Functions[fogMode];
    m_FailedVariants |= 1u << fogMode;
    return m_Functions[0];
}

bool PatchVertexFog(std::string& text, int fogMode)
{
    // fogVar is the share of the shader's own colour that remains, 1 being no fog. Mode 1 is
    // linear in depth, mode 2 is exponential and mode 3 squares the exponent first: a product of 2
    // gives exp2(-2) = 0.25 in mode 2 and exp2(-4) = 0.0625 in mode 3. Index 0 is a filler, so the
    // mode indexes the table directly.
    static const char* const kFogCode[] = {
        nullptr,
        "  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + _mtl_fog.fogParams.w);\n",
        "  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n"
        "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n",
        "  float _patchFog = _mtl_fog.fogParams.x * _mtl_o.gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n"
        "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n",
    };
    if (fogMode < 1 || fogMode > 3)
        return false;
    // Each insertion runs only if the one before found its anchor. The structure goes in front of
    // the entry function because Metal needs the declaration before its use, and the fog code goes
    // before the return, once the position has been written.
    return InsertBefore(text, "vertex xlatMtlShaderOutput", "struct metalFogStruct { float4 fogParams; };\n") &&
           InsertBefore(text, kUniformParameter, FogBufferParameter(kVertexFogBufferIndex)) &&
           AddFogVarMember(text, true) && text.find("float4 gl_Position [[position]]") != std::string::npos &&
           InsertBefore(text, "return _mtl_o;", kFogCode[fogMode]);
}

// The same text serves all three modes, since the vertex function has already worked out the
// factor. The member has the same name in both stages, which is how Metal connects them. Only rgb
// is mixed: fogVar 1 keeps the colour, 0 gives the fog colour, and alpha is untouched.
bool PatchFragmentFog(std::string& text)
{
    return InsertBefore(text, "fragment xlatMtlShaderOutput", "struct metalFogStruct { half4 fogColor; };\n") &&
           InsertBefore(text, kUniformParameter, FogBufferParameter(kFragmentFogBufferIndex)) &&
           AddFogVarMember(text, false) && text.find("half4 _glesFragData_0 [[color(0)]]") != std::string::npos &&
           InsertBefore(text, "return _mtl_o;",
                        "  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, "
                        "_mtl_i.fogVar);\n");
}

// Elements are packed without gaps: 4 bytes for type 0 and the default case, 1 for type 2, and 2
// for types 3 and 4. Nothing is checked here, so callers must first make sure that the whole run
// fits in the block.
void WriteMetalConstant(uint8_t* destination, int type, const float* source, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const float value = source[i];
        switch (type)
        {
        case 0:
            memcpy(destination + 4 * i, &value, 4);
            break;
        case 2:
            destination[i] = value != 0.0f ? 1 : 0;
            break;
        case 3:
        {
            if (!gFloatToHalf.IsInitialized())
                gFloatToHalf.Init();
            const uint16_t half = gFloatToHalf.Convert(value);
            memcpy(destination + 2 * i, &half, 2);
            break;
        }
        case 4:
        {
            // Integers are cut towards zero, not rounded: 2.9 becomes 2 and -2.7 becomes -2.
            const int16_t truncated = (int16_t)std::trunc(value);
            memcpy(destination + 2 * i, &truncated, 2);
            break;
        }
        default:
        {
            const int32_t truncated = (int32_t)std::trunc(value);
            memcpy(destination + 4 * i, &truncated, 4);
            break;
        }
        }
    }
}

// Values come from one of two sources: the prepared buffer behind cursor, which is moved forward,
// or a flat table indexed by nameID. With neither, nothing is written.
void WriteProgramConstants(int stage, const GpuProgramParameters& params, const uint8_t* values, const uint8_t** cursor,
                           MetalConstantRing& ring)
{
    const std::vector<GpuProgramParameters::ConstantBuffer>& buffers = params.GetConstantBuffers();
    uint8_t* block = ring.BlockAddress(stage);
    // A buffer without values has no bytes in the prepared data either, so the cursor is still
    // right after this return.
    if (buffers.empty() || buffers[0].values.empty())
        return;
    const GpuProgramParameters::ConstantBuffer& constants = buffers[0];
    for (const GpuProgramParameters::ValueParameter& value : constants.values)
    {
        const bool vector = value.rows == 1;
        const float* source = nullptr;
        float copy[16] = {};
        int count = vector ? value.columns : 16;
        if (cursor)
        {
            if (IsPreparedVector(value))
                memcpy(copy, *cursor, 16);
            else
                for (int i = 0; i < ReadInt(*cursor) && i < 16; ++i)
                    copy[i] = ReadFloat(*cursor + 4 + 4 * i);
            *cursor = SkipPreparedValue(value, *cursor);
            source = copy;
        }
        else if (values && value.nameID >= 0)
        {
            // In the flat table vector 3 starts at byte 48, and matrix 2 at 1888 + 128 = 2016.
            memcpy(copy, values + (vector ? 16 * value.nameID : kFlatMatrixBase + 64 * value.nameID), vector ? 16 : 64);
            source = copy;
        }
        else
            continue;
        // The tests that leave a constant out come after the cursor has moved. Skipping earlier
        // would make every later value and texture record be read from the wrong place.
        if (!block)
            continue;
        // A constant that would reach past the block is the caller's fault; it is left out.
        const int width = value.type == 2 ? 1 : (value.type == 3 || value.type == 4) ? 2 : 4;
        // Three halves at offset 60 need 6 bytes and would end at 66, so in a block of 64 they are
        // skipped.
        if (count < 0 || count > 16 || value.gpuIndex < 0 || value.gpuIndex + count * width > constants.size)
            continue;
        WriteMetalConstant(block + value.gpuIndex, value.type, source, count);
    }
}

void GpuProgramMetal::ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* buffer,
                                      MetalConstantRing& ring, GfxDevice& device) const
{
    if (!buffer)
        return;
    const uint8_t* cursor = buffer;
    // The loose values come first in the buffer. They are not written anywhere here, but have to
    // be stepped over to reach the constants.
    for (const GpuProgramParameters::ValueParameter& value : params.GetValueParams())
        cursor = SkipPreparedValue(value, cursor);
    WriteProgramConstants(m_Stage, params, nullptr, &cursor, ring);
    const std::vector<GpuProgramParameters::ConstantBuffer>& buffers = params.GetConstantBuffers();
    // Further constant buffers are not uploaded; their bytes are passed over so that the cursor
    // arrives at the texture records.
    for (size_t b = 1; b < buffers.size(); ++b)
        for (const GpuProgramParameters::ValueParameter& value : buffers[b].values)
            cursor = SkipPreparedValue(value, cursor);
    for (const GpuProgramParameters::TextureParameter& texture : params.GetTextureParams())
    {
        TexEnvData record;
        memcpy(&record, cursor, sizeof(record));
        cursor += sizeof(record);
        const TextureDimension dimension = (TextureDimension)(record.flags & kTexEnvDimensionMask);
        device.SetTexture((ShaderType)m_Stage, texture.gpuIndex, texture.samplerUnit, record.textureID, dimension,
                          m_Stage == 2 ? record.mipBias : 0.0f);
        // Only the fragment stage sets texture transforms, and only for units 0 to 7.
        if (m_Stage == 2 && texture.gpuIndex <= 7)
            device.SetTextureTransform(texture.gpuIndex, dimension,
                                       (TexGenMode)((record.flags & kTexEnvTexGenMask) >> kTexEnvTexGenShift),
                                       (record.flags & kTexEnvIdentityMatrix) != 0, record.matrix);
    }
}

void ApplyMaterialPropertiesMetal(const MaterialPropertyBlock& block, const GpuProgramParameters& params, int stage,
                                  GfxDevice& device, MetalConstantRing& ring)
{
    const MaterialPropertyBlock::Property* properties = block.GetProperties();
    const uint32_t* words = block.GetValues();
    uint8_t* destination = ring.BlockAddress(stage);
    const std::vector<GpuProgramParameters::ConstantBuffer>& buffers = params.GetConstantBuffers();
    for (int i = 0; i < block.GetPropertyCount(); ++i)
    {
        const MaterialPropertyBlock::Property& property = properties[i];
        if (property.offset < 0 || property.offset >= block.GetValueCount())
            continue;
        // For a texture property the stored word is the texture id itself. A texture the program
        // does not use is passed over.
        if (property.texDim != 0)
        {
            if (const GpuProgramParameters::TextureParameter* texture =
                    params.FindTextureParam(property.nameIndex, property.texDim))
                device.SetTexture((ShaderType)stage, texture->gpuIndex, texture->samplerUnit,
                                  (TextureID)words[property.offset], texture->dimension,
                                  std::numeric_limits<float>::infinity());
            continue;
        }
        int bufferIndex = -1;
        const GpuProgramParameters::ValueParameter* constant = params.FindParam(property.nameIndex, &bufferIndex);
        // The ring holds only the first constant buffer, so a constant found in another one has no
        // place to go.
        if (!constant || bufferIndex != 0 || !destination || buffers.empty())
            continue;
        float values[16] = {};
        int count = 0, type = constant->type;
        if (property.rows == 4)
        {
            count = 16;
            // A matrix is written as floats when the constant is of type 0 and as halves
            // otherwise, which makes it 64 or 32 bytes long.
            type = constant->type == 0 ? 0 : 3;
        }
        else if (property.rows == 1)
        {
            // The constant in the shader decides how many components are written, not the
            // property.
            count = constant->columns;
            if (count < 1 || count > 4)
                continue;
        }
        else
            continue;
        // This is how many words the property really has. A single value v given to a constant of
        // three columns is written as v, 0, 0, because values starts out zeroed.
        const int given = property.rows == 4 ? 16 : property.cols == 4 ? 4 : 1;
        if (property.offset + given > block.GetValueCount())
            continue;
        // The words hold the bits of floats, so they are copied as they are and not converted from
        // integers.
        memcpy(values, words + property.offset, (size_t)given * 4);
        const int width = type == 0 || (type != 3 && type != 4) ? 4 : 2;
        if (constant->gpuIndex < 0 || constant->gpuIndex + count * width > buffers[0].size)
            continue;
        // This overwrites what ApplyGpuProgram put in the same block, so it has to run after the
        // program's own constants are written.
        WriteMetalConstant(destination + constant->gpuIndex, type, values, count);
    }
}
