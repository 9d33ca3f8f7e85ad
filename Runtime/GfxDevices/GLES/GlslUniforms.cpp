/*
 * Turns the active uniforms of a linked program into parameter records, then feeds those records
 * from a byte stream before a draw. Discovery stores a GL location, or a byte offset for a block
 * member, as the index that the upload later writes to. The stream carries no names or offsets, so
 * reading must follow the parameter order exactly and consume values even when they cannot be
 * stored. Vector uploads pass through a per-program cache, while matrices bypass it. GL calls here
 * act on the current program, which therefore has to match both the cache and the parameters.
 */
#include "Runtime/GfxDevices/GLES/GlslUniforms.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/ShaderFog.h"
#include "Runtime/GfxDevices/BuiltinShaderParams.h"
#include "Runtime/GfxDevices/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/GpuProgramParameters.h"

void UniformValueCache::Resize(int count)
{
    Entry unknown;
    // As a float, a word of all one bits is a NaN, a pattern ordinary values do not have, so a
    // fresh entry does not match them.
    std::memset(&unknown, 0xFF, sizeof(unknown));
    m_Entries.assign(size_t(count > 0 ? count : 0), unknown);
}

// The cache knows only what passes through here. A uniform set at the same location by a direct GL
// call leaves the entry stale, and a later Set may then skip an upload that is needed.
bool UniformValueCache::Set(int isInt, int location, const float* values, int components)
{
    // Location -1 marks a uniform the program does not have. The component range also protects the
    // setter tables below, which are indexed by components - 1.
    if (location < 0 || components < 1 || components > 4)
        return false;
    const size_t bytes = size_t(components) * 4;
    // A location beyond the cache is still uploaded, just without being remembered, so it costs a
    // GL call each time.
    if (location < Count())
    {
        uint32_t* cached = m_Entries[size_t(location)].words;
        // Bytes are compared, not numbers: 0.0 and -0.0 count as different. Integer uniforms are
        // compared before truncation, so 1.2 followed by 1.4 uploads the integer 1 twice.
        if (std::memcmp(cached, values, bytes) == 0)
            return false;
        std::memcpy(cached, values, bytes);
    }
    // Booleans arrive with isInt 2 and take this path too, as GL accepts the integer setters for
    // them.
    if (isInt)
    {
        GLint ints[4];
        for (int i = 0; i < components; ++i)
            ints[i] = GLint(values[i]);
        const decltype(&glUniform1iv) setters[] = {glUniform1iv, glUniform2iv, glUniform3iv, glUniform4iv};
        setters[components - 1](location, 1, ints);
    }
    else
    {
        const decltype(&glUniform1fv) setters[] = {glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};
        setters[components - 1](location, 1, values);
    }
    return true;
}

void SizeUniformCache(UniformValueCache& cache, const GpuProgramParameters& params, int extra0, int extra1)
{
    // Starting from the extras lets -1 mean none: with extras -1 and 7 and parameters up to
    // location 5 the cache gets 8 entries, and with nothing at all it gets 0.
    int highest = std::max(extra0, extra1);
    for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams())
        highest = std::max(highest, int(p.gpuIndex));
    cache.Resize(1 + highest);
}

namespace
{
// Names the converted fixed-function code uses for what the engine calls by built-in names.
std::string MapBuiltinUniformName(const std::string& name)
{
    static const char* const members[][2] = {{"].diffuse", "norvo_LightColor"},
                                             {"].position", "norvo_LightPosition"},
                                             {"].spotDirection", "norvo_SpotDirection"},
                                             {"].atten", "norvo_LightAtten"}};
    static const char prefix[] = "_glesLightSource[";
    const size_t prefixLength = sizeof(prefix) - 1;
    // The size test comes before the digit is read. Only one digit from 0 to 3 is mapped:
    // "_glesLightSource[2].diffuse" becomes "norvo_LightColor2", while an index of 12 fails the
    // member comparison and keeps its name.
    if (name.compare(0, prefixLength, prefix) == 0 && name.size() > prefixLength && name[prefixLength] >= '0' &&
        name[prefixLength] <= '3')
        for (const auto& member : members)
            if (name.compare(prefixLength + 1, std::string::npos, member[0]) == 0)
                return std::string(member[1]) + name[prefixLength];
    if (name == "_glesLightModel.ambient")
        return "glstate_lightmodel_ambient";
    return name;
}

struct UniformKind
{
    int parameter; // 0 none, 1 vector, 2 matrix, 3 texture
    // 0 for floats, 1 for integers, 2 for booleans; the upload code only tests it for being
    // nonzero.
    int isInt;
    int columns; // texture: dimension
};

UniformKind ClassifyUniform(GLenum type)
{
    switch (type)
    {
    case GL_FLOAT:
        return {1, 0, 1};
    case GL_FLOAT_VEC2:
        return {1, 0, 2};
    case GL_FLOAT_VEC3:
        return {1, 0, 3};
    case GL_FLOAT_VEC4:
        return {1, 0, 4};
    case GL_INT:
        return {1, 1, 1};
    case GL_INT_VEC2:
        return {1, 1, 2};
    case GL_INT_VEC3:
        return {1, 1, 3};
    case GL_INT_VEC4:
        return {1, 1, 4};
    case GL_BOOL:
        return {1, 2, 1};
    case GL_BOOL_VEC2:
        return {1, 2, 2};
    case GL_BOOL_VEC3:
        return {1, 2, 3};
    case GL_BOOL_VEC4:
        return {1, 2, 4};
    case GL_FLOAT_MAT3:
        return {2, 0, 3};
    case GL_FLOAT_MAT4:
        return {2, 0, 4};
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW_EXT:
        return {3, 0, 2};
    case GL_SAMPLER_3D_OES:
        return {3, 0, 3};
    case GL_SAMPLER_CUBE:
    case 0x8DC5:
        return {3, 0, 4};
    // Types not listed, such as 2x2 matrices, get parameter 0, and discovery leaves them out
    // without a message.
    default:
        return {0, 0, 0};
    }
}

// Expects kind.parameter to be 1 or 2, since anything but 1 is recorded as a matrix. Matrices are
// square here, so columns serves as the row count too.
void AddValueParam(GpuProgramParameters& params, const UniformKind& kind, const std::string& name, int location,
                   int buffer)
{
    if (kind.parameter == 1)
        params.AddVectorParam(location, kind.isInt, kind.columns, name.c_str(), buffer, nullptr);
    else
        params.AddMatrixParam(location, kind.isInt, name.c_str(), kind.columns, kind.columns, buffer, nullptr);
}

GLint GetActiveUniformValue(GLuint program, GLuint index, GLenum name)
{
    // GL leaves the output alone when a query fails, so the caller then sees -1.
    GLint value = -1;
    glGetActiveUniformsiv(program, 1, &index, name, &value);
    return value;
}

void DiscoverUniformBlocks(GLuint program, GpuProgramParameters& params)
{
    GLint blocks = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    for (GLint i = 0; i < blocks; ++i)
    {
        char name[1024];
        GLsizei length = 0;
        glGetActiveUniformBlockName(program, GLuint(i), sizeof(name), &length, name);
        GLint size = 0;
        glGetActiveUniformBlockiv(program, GLuint(i), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        params.AddConstantBuffer(std::string(name, size_t(length)).c_str(), size, i);
        // Block i reads binding point i, so block index and binding point are the same number
        // within a program.
        glUniformBlockBinding(program, GLuint(i), GLuint(i));
    }
}
} // namespace

void DiscoverGlslUniforms(GLuint program, GpuProgramParameters& params, bool suppliedProgram)
{
    const bool uniformBuffers = GetGraphicsCapsGLES().useUniformBuffers;
    // Blocks are recorded before their members, which refer to them by the same block index.
    if (uniformBuffers)
        DiscoverUniformBlocks(program, params);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char nameBuffer[1024];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), sizeof(nameBuffer), &length, &size, &type, nameBuffer);
        std::string name(nameBuffer, size_t(length));
        if (name == "_norvo_FogParams" || name == "_norvo_FogColor")
            continue; // looked up per fog variant
        if (name.compare(0, 3, "gl_") == 0)
            continue;
        GLint location = glGetUniformLocation(program, name.c_str());
        const UniformKind kind = ClassifyUniform(type);
        if (kind.parameter == 0)
            continue;
        // A block member has no location: its byte offset in the block stands in.
        int buffer = -1, arrayStride = 0;
        // Without this, a block member would keep -1, which glGetUniformLocation gives for it even
        // though it is active.
        if (location == -1 && uniformBuffers)
        {
            location = GetActiveUniformValue(program, GLuint(i), GL_UNIFORM_OFFSET);
            buffer = GetActiveUniformValue(program, GLuint(i), GL_UNIFORM_BLOCK_INDEX);
            arrayStride = GetActiveUniformValue(program, GLuint(i), GL_UNIFORM_ARRAY_STRIDE);
        }

        // GL reports an array once, under its first element: "weights[0]" with size 3. With
        // zeroSuffix set, the last three characters are cut off to get the base name "weights".
        bool zeroSuffix = false;
        const bool isArray = IsArrayUniformName(name.c_str(), int(name.size()), size, &zeroSuffix);
        if (size > 99)
        {
            NORVO_ERROR("GLSL: array sizes larger than 99 not supported");
            size = 99;
        }
        const std::string base = zeroSuffix ? name.substr(0, name.size() - 3) : name;

        if (kind.parameter == 3)
        {
            if (!suppliedProgram)
                continue;
            // Units are handed out in discovery order: the first sampler gets 0, the next 1. The
            // number of textures already recorded is the next free unit, so params should hold no
            // textures from another program.
            const int unit = int(params.GetTextureParams().size());
            glUniform1i(location, unit);
            params.AddTextureParam(location, unit, MapBuiltinUniformName(zeroSuffix ? base + "0" : name).c_str(),
                                   kind.columns, nullptr);
            continue;
        }
        // A one-element array still gets its index in the engine name, so "weights[0]" is recorded
        // as "weights0".
        if (!isArray || size <= 1)
        {
            AddValueParam(params, kind, MapBuiltinUniformName(zeroSuffix ? base + "0" : name), location, buffer);
            continue;
        }
        const std::string engineBase = MapBuiltinUniformName(base);
        // Each element becomes a parameter of its own: weights0, weights1, weights2. In a block
        // its place is computed, so offset 32 with stride 16 puts element 2 at 64; outside a block
        // the location is asked for by name.
        for (int e = 0; e < size; ++e)
        {
            const std::string digits = std::to_string(e);
            const GLint element = buffer >= 0 ? location + e * arrayStride
                                              : glGetUniformLocation(program, (base + "[" + digits + "]").c_str());
            AddValueParam(params, kind, engineBase + digits, element, buffer);
        }
    }
    params.MakeReady();
}

void BindGlslUniforms(DeviceStateGLES20& state, GLuint program, GpuProgramParameters& params,
                      ConstantBuffersGLES* buffers)
{
    // Discovery sets sampler units with glUniform1i, which writes to the current program, so this
    // has to come first.
    UseProgramCached(state, program);
    DiscoverGlslUniforms(program, params, true);
    if (buffers)
        for (const GpuProgramParameters::ConstantBuffer& b : params.GetConstantBuffers())
            buffers->FindOrCreate(b.nameID, b.size);
}

const float* GlslValueStream::NextVector()
{
    // A vector takes 16 bytes whatever its component count, so a single float also moves the
    // position by 16. A failed read leaves the position where it was.
    if (m_Position + 16 > m_Bytes.size())
        return nullptr;
    const float* values = reinterpret_cast<const float*>(m_Bytes.data() + m_Position);
    m_Position += 16;
    return values;
}

const float* GlslValueStream::NextMatrix(int& floatCount)
{
    floatCount = 0;
    int32_t count = 0;
    if (m_Position + 4 > m_Bytes.size())
        return nullptr;
    std::memcpy(&count, m_Bytes.data() + m_Position, 4);
    // A negative or too large count is refused before the position moves. A 4x4 matrix takes 68
    // bytes: 4 for the count and 64 for its floats.
    if (count < 0 || m_Position + 4 + size_t(count) * 4 > m_Bytes.size())
        return nullptr;
    const float* values = reinterpret_cast<const float*>(m_Bytes.data() + m_Position + 4);
    m_Position += 4 + size_t(count) * 4;
    floatCount = count;
    return values;
}

void SetUniformBlockMember(ConstantBuffersGLES& buffers, int position, int offset, int isInt, int rows, int columns,
                           const float* values)
{
    if (rows <= 1)
    {
        if (!isInt)
        {
            buffers.SetBytes(position, offset, values, columns * 4);
            return;
        }
        // Integer and boolean members hold integers in the block, not float bits; truncated as
        // the plain setters do.
        int32_t ints[4];
        for (int i = 0; i < columns; ++i)
            ints[i] = int32_t(values[i]);
        buffers.SetBytes(position, offset, ints, columns * 4);
        return;
    }
    // Each matrix column starts on its own 16 bytes in a block, a 3x3 one as much as a 4x4 one.
    for (int column = 0; column < columns; ++column)
        buffers.SetBytes(position, offset + column * kUniformBlockMatrixColumnStride, values + column * 4, rows * 4);
}

namespace
{
// One value of the stream: a vector's 4 floats, or a matrix's column-major 4x4 (null when the
// stream holds no such value).
const float* NextStreamValue(const GpuProgramParameters::ValueParameter& p, GlslValueStream* stream)
{
    if (!stream)
        return nullptr;
    if (p.rows == 1 && p.arraySize <= 1)
        return stream->NextVector();
    int count = 0;
    const float* matrix = stream->NextMatrix(count);
    // A matrix with fewer than 16 floats is rejected only after the stream has moved past it, so
    // the values behind it stay in step.
    return count >= 16 ? matrix : nullptr;
}
} // namespace

void ApplyGlslUniforms(UniformValueCache& cache, const GpuProgramParameters& params, const BuiltinShaderParamValues*,
                       GlslValueStream* stream, ConstantBuffersGLES* buffers)
{
    for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams())
    {
        const float* value = NextStreamValue(p, stream);
        if (!value)
            continue;
        if (p.rows == 1 && p.arraySize <= 1)
            cache.Set(p.type, p.gpuIndex, value, p.columns);
        else if (p.rows == 3)
        {
            // glUniformMatrix3fv wants nine packed floats, so the fourth entry of each column (3,
            // 7, 11) and the whole last column are dropped.
            const float upperLeft[9] = {value[0], value[1], value[2], value[4], value[5],
                                        value[6], value[8], value[9], value[10]};
            glUniformMatrix3fv(p.gpuIndex, 1, GL_FALSE, upperLeft);
        }
        else
            glUniformMatrix4fv(p.gpuIndex, 1, GL_FALSE, value);
    }
    // Block members follow the plain values in the stream, block by block; their values go into
    // the bound buffer of their block, uploaded once before the draw.
    for (const GpuProgramParameters::ConstantBuffer& block : params.GetConstantBuffers())
    {
        // With position -1 the loop below still reads the block's values and drops them. Skipping
        // the reads would give the next block the wrong values.
        const int position = buffers ? buffers->FindBound(block.nameID) : -1;
        for (const GpuProgramParameters::ValueParameter& p : block.values)
        {
            const float* value = NextStreamValue(p, stream);
            if (value && position >= 0)
                SetUniformBlockMember(*buffers, position, p.gpuIndex, p.type, p.rows, p.columns, value);
        }
    }
}

void ComputeGlslFogParams(const GfxFogParams& fog, int fogMode, float params[4])
{
    params[0] = fog.fogDensity * 1.2011224f;
    params[1] = fog.fogDensity * 1.442695f;
    params[2] = params[3] = 0.0f;
    const float range = fog.fogEnd - fog.fogStart;
    // The range test keeps the divisions away from zero. With start 10 and end 60 the range is 50,
    // giving -0.02 and 1.2, so distance * -0.02 + 1.2 is 1 at the start and 0 at the end.
    if (fogMode == kShaderFogLinear && std::fabs(range) > 0.0001f)
    {
        params[2] = -1.0f / range;
        params[3] = fog.fogEnd / range;
    }
}
