/*
 * A graphics device that draws nothing: most calls become one line of text, added to m_Calls in
 * the order they arrive. Objects it creates are named by Name(), and later calls print that name
 * through NameOf(), so the log holds names in place of addresses. Some state, such as matrices,
 * viewport, scissor and active surfaces, is also stored, because the getters answer from it. The
 * dynamic buffer writes to the same list, so its draws fall in sequence with the device's own
 * calls.
 */
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GpuProgram.h"

namespace
{
// Adds nothing to GpuProgram. An instance serves as an identity: its address is the key in m_Names
// and m_Programs, and the source text goes to the log alone.
class RecordingGpuProgram : public GpuProgram
{
};

// Values are parted by single spaces, so {1, 0.5, 0} becomes "(1 0.5 0)". %g keeps six significant
// digits, so two floats that differ beyond that print alike.
std::string Vec(const float* v, int count)
{
    std::string text = "(";
    char number[32];
    for (int i = 0; i < count; ++i)
    {
        std::snprintf(number, sizeof(number), i ? " %g" : "%g", v[i]);
        text += number;
    }
    return text + ")";
}

// Column by column, so a translation reads as the last group.
std::string Mat(const float* m)
{
    // Identity reads "[(1 0 0 0) (0 1 0 0) (0 0 1 0) (0 0 0 1)]"; a move by 5 along x changes the
    // last group to (5 0 0 1).
    std::string text = "[";
    for (int column = 0; column < 4; ++column)
        text += (column ? " " : "") + Vec(m + column * 4, 4);
    return text + "]";
}

void SetIdentity(float* m)
{
    std::memset(m, 0, 16 * sizeof(float));
    // Elements 0, 5, 10 and 15 are the diagonal in row order and column order alike.
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}
} // namespace

RecordingGfxDevice& MakeRecordingGfxDeviceCurrent(int renderer)
{
    // The raw pointer goes to SetGfxDevice() and no other owner is kept here. The reference is for
    // the test to read the log and must not be used once the device is destroyed.
    RecordingGfxDevice* device = NORVO_NEW(RecordingGfxDevice, kMemGfxDevice, renderer);
    SetGfxDevice(device);
    return *device;
}

RecordingGfxDevice::RecordingGfxDevice(int renderer)
{
    // The third property is false for Metal and true for any other renderer value; the rest do not
    // depend on the renderer. The matrices then start as identity, so the getters have defined
    // values before the first set call.
    SetRendererProperties(renderer, true, renderer != kGfxRendererMetal, false);
    SetIdentity(m_World);
    SetIdentity(m_View);
    SetIdentity(m_Projection);
    SetIdentity(m_DeviceProjection);
}

RecordingGfxDevice::~RecordingGfxDevice() {}

// Formats like printf and appends one entry. A line longer than 1023 characters is cut there, so a
// very long shader source can push the end of its own line, with the program's name, out of the
// log.
void RecordingGfxDevice::Log(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    m_Calls.emplace_back(buffer);
}

// Looks up without adding. A null pointer gives "null", and an object that never went through
// Name() gives "unknown", so a foreign pointer shows up in the log instead of gaining a name.
std::string RecordingGfxDevice::NameOf(const void* object) const
{
    if (!object)
        return "null";
    auto it = m_Names.find(object);
    return it == m_Names.end() ? "unknown" : it->second;
}

// Names an object at first sight; an address seen before keeps the name it first got, whatever
// kind is passed.
std::string RecordingGfxDevice::Name(const void* object, const char* kind)
{
    auto it = m_Names.find(object);
    if (it != m_Names.end())
        return it->second;
    // The number counts all named objects, not those of one kind: a blend state created first is
    // blend#1, and a depth state after it is depth#2. Creating one more object early in a test
    // therefore shifts the later numbers.
    std::string name = std::string(kind) + "#" + std::to_string(m_Names.size() + 1);
    m_Names[object] = name;
    return name;
}

// A program this device did not create, or has already destroyed, gives a default-constructed
// handle.
GfxResourceHandle RecordingGfxDevice::GetProgramHandle(const GpuProgram* program) const
{
    auto it = m_Programs.find(program);
    return it == m_Programs.end() ? GfxResourceHandle() : it->second;
}

void RecordingGfxDevice::InvalidateState()
{
    // -1 differs from the 0 that DisableFog() stores, so after this the saved fog mode does not
    // read as "off".
    m_FogParams.fogMode = -1;
    Log("InvalidateState()");
}

void RecordingGfxDevice::Clear(int clearFlags, const float color[4], float depth, int stencil)
{
    // The strings made by Vec() are temporaries that last until the whole Log() call ends, so
    // their c_str() pointers stay good while the line is formatted. The same holds wherever Vec(),
    // Mat() or a name is passed this way.
    Log("Clear(%d, %s, %g, %d)", clearFlags, Vec(color, 4).c_str(), depth, stencil);
}

void RecordingGfxDevice::SetInvertProjectionMatrix(bool enable)
{
    // Logged before the base class runs, so any call the base makes back into this device is
    // listed after this line.
    Log("SetInvertProjectionMatrix(%d)", enable);
    GfxDevice::SetInvertProjectionMatrix(enable);
}

// Creates a state through m_States and names it in the same step, so later SetBlendState() lines
// can refer to it. If m_States returns an object it returned before, the line repeats the earlier
// name. The depth, stencil and raster versions work the same way.
const DeviceBlendState* RecordingGfxDevice::CreateBlendState(const BlendStateDesc& s)
{
    const DeviceBlendState* state = m_States.GetBlendState(s);
    Log("CreateBlendState(%d %d %d %d %d %d %d %d %d) -> %s", s.srcBlend, s.dstBlend, s.srcBlendAlpha, s.dstBlendAlpha,
        s.blendOp, s.blendOpAlpha, s.renderTargetWriteMask, s.alphaTest, s.alphaToMask, Name(state, "blend").c_str());
    return state;
}

const DeviceDepthState* RecordingGfxDevice::CreateDepthState(const DepthStateDesc& s)
{
    const DeviceDepthState* state = m_States.GetDepthState(s);
    Log("CreateDepthState(%d %d) -> %s", s.depthWrite, s.depthFunc, Name(state, "depth").c_str());
    return state;
}

const DeviceStencilState* RecordingGfxDevice::CreateStencilState(const StencilStateDesc& s)
{
    const DeviceStencilState* state = m_States.GetStencilState(s);
    Log("CreateStencilState(%d %d %d %d %d %d %d %d %d %d %d) -> %s", s.stencilEnable, s.readMask, s.writeMask,
        s.stencilFuncFront, s.stencilPassOpFront, s.stencilFailOpFront, s.stencilZFailOpFront, s.stencilFuncBack,
        s.stencilPassOpBack, s.stencilFailOpBack, s.stencilZFailOpBack, Name(state, "stencil").c_str());
    return state;
}

const DeviceRasterState* RecordingGfxDevice::CreateRasterState(const RasterStateDesc& s)
{
    const DeviceRasterState* state = m_States.GetRasterState(s);
    Log("CreateRasterState(%d %d %g) -> %s", s.cullMode, s.depthBias, s.slopeScaledDepthBias,
        Name(state, "raster").c_str());
    return state;
}

// Nothing is remembered as current and no repeat is filtered out: setting one state twice gives
// two lines. That lets a test see redundant calls; the raster, depth and stencil setters do
// likewise.
void RecordingGfxDevice::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    Log("SetBlendState(%s, %g)", NameOf(state).c_str(), alphaRef);
}

void RecordingGfxDevice::SetRasterState(const DeviceRasterState* state)
{
    Log("SetRasterState(%s)", NameOf(state).c_str());
}

void RecordingGfxDevice::SetDepthState(const DeviceDepthState* state)
{
    Log("SetDepthState(%s)", NameOf(state).c_str());
}

void RecordingGfxDevice::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    Log("SetStencilState(%s, %d)", NameOf(state).c_str(), stencilRef);
}

void RecordingGfxDevice::SetSRGBWrite(bool enable)
{
    // Stored as well as logged, because GetSRGBWrite() answers from it. SetWireframe() follows the
    // same pattern.
    m_SRGBWrite = enable;
    Log("SetSRGBWrite(%d)", enable);
}

bool RecordingGfxDevice::GetSRGBWrite()
{
    return m_SRGBWrite;
}

void RecordingGfxDevice::SetUserBackfaceMode(bool enable)
{
    Log("SetUserBackfaceMode(%d)", enable);
}

void RecordingGfxDevice::SetWireframe(bool wire)
{
    m_Wireframe = wire;
    Log("SetWireframe(%d)", wire);
}

bool RecordingGfxDevice::GetWireframe() const
{
    return m_Wireframe;
}

void RecordingGfxDevice::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_World, matrix, sizeof(m_World));
    Log("SetWorldMatrix(%s)", Mat(matrix).c_str());
}

void RecordingGfxDevice::SetViewMatrix(const float matrix[16])
{
    std::memcpy(m_View, matrix, sizeof(m_View));
    // A new view drops the world matrix back to identity, so a caller sets the view first and the
    // world after it. The reset adds no SetWorldMatrix line to the log.
    SetIdentity(m_World);
    std::memcpy(m_BuiltinParams.matrices[kShaderMatView], matrix, sizeof(m_View));
    Log("SetViewMatrix(%s)", Mat(matrix).c_str());
}

// Keeps two forms of the projection: the matrix as given, which also goes to the built-in
// parameters and the log, and a device form adjusted for clip space and inversion, which
// GetDeviceProjectionMatrix() returns.
void RecordingGfxDevice::SetProjectionMatrix(const float matrix[16])
{
    std::memcpy(m_Projection, matrix, sizeof(m_Projection));
    // The conversion below works in place, so the device matrix must first be filled with the
    // given one. It reads the invert flag as it stands at this call.
    std::memcpy(m_DeviceProjection, matrix, sizeof(m_DeviceProjection));
    CalculateDeviceProjectionMatrix(m_DeviceProjection, m_UsesOpenGLClipSpace, m_InvertProjectionMatrix);
    std::memcpy(m_BuiltinParams.matrices[kShaderMatProj], matrix, sizeof(m_Projection));
    Log("SetProjectionMatrix(%s)", Mat(matrix).c_str());
}

void RecordingGfxDevice::GetWorldViewMatrix(float outMatrix[16]) const
{
    // The product is built in a temporary copy of the view, so m_View is unchanged. The order is
    // view times world: with column vectors a point goes through the world matrix first, then the
    // view.
    const Matrix4x4f worldView = Matrix4x4f(m_View) *= Matrix4x4f(m_World);
    std::memcpy(outMatrix, worldView.m_Data, sizeof(worldView.m_Data));
}

// The matrix getters return pointers into the device, not copies. A caller that needs the old
// values after a later set call must copy them first.
const float* RecordingGfxDevice::GetWorldMatrix() const
{
    return m_World;
}

const float* RecordingGfxDevice::GetViewMatrix() const
{
    return m_View;
}

const float* RecordingGfxDevice::GetProjectionMatrix() const
{
    return m_Projection;
}

const float* RecordingGfxDevice::GetDeviceProjectionMatrix() const
{
    return m_DeviceProjection;
}

void RecordingGfxDevice::SetNormalizationBackface(int normalizeMode, bool backface)
{
    Log("SetNormalizationBackface(%d, %d)", normalizeMode, backface);
}

void RecordingGfxDevice::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    Log("SetFFLighting(%d, %d, %d)", on, separateSpecular, colorMaterial);
}

void RecordingGfxDevice::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                     const float emissive[4], float shininess)
{
    Log("SetMaterial(%s, %s, %s, %s, %g)", Vec(ambient, 4).c_str(), Vec(diffuse, 4).c_str(), Vec(specular, 4).c_str(),
        Vec(emissive, 4).c_str(), shininess);
}

void RecordingGfxDevice::SetColor(const float color[4])
{
    Log("SetColor(%s)", Vec(color, 4).c_str());
}

void RecordingGfxDevice::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    Log("SetViewport(%d, %d, %d, %d)", x, y, width, height);
}

void RecordingGfxDevice::GetViewport(int outValues[4]) const
{
    // The caller's array must have room for the whole rectangle; the size in the parameter is not
    // enforced by the language. The order is x, y, width, height.
    std::memcpy(outValues, m_Viewport, sizeof(m_Viewport));
}

void RecordingGfxDevice::SetScissorRect(int x, int y, int width, int height)
{
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    // Setting a rectangle also turns the scissor on; there is no separate enable call.
    m_ScissorEnabled = true;
    Log("SetScissorRect(%d, %d, %d, %d)", x, y, width, height);
}

void RecordingGfxDevice::DisableScissor()
{
    // The rectangle itself is left alone, so GetScissorRect() still returns the last one set.
    // Check IsScissorEnabled() before relying on it.
    m_ScissorEnabled = false;
    Log("DisableScissor()");
}

bool RecordingGfxDevice::IsScissorEnabled() const
{
    return m_ScissorEnabled;
}

void RecordingGfxDevice::GetScissorRect(int outValues[4]) const
{
    std::memcpy(outValues, m_Scissor, sizeof(m_Scissor));
}

TextureCombinersHandle RecordingGfxDevice::CreateTextureCombiners(int count, const ShaderKit::TextureStage*,
                                                                  const ShaderKit::PropertySheet*, bool hasVertexColor,
                                                                  bool isFixedFunction)
{
    // Fixed-function stages cannot run here.
    Log("CreateTextureCombiners(%d, %d, %d) -> null", count, hasVertexColor, isFixedFunction);
    return nullptr;
}

void RecordingGfxDevice::DeleteTextureCombiners(TextureCombinersHandle& textureCombiners)
{
    Log("DeleteTextureCombiners()");
    // The handle is taken by reference, so the caller's own variable is cleared.
    textureCombiners = nullptr;
}

void RecordingGfxDevice::SetTextureCombiners(TextureCombinersHandle, const ShaderKit::PropertySheet*)
{
    Log("SetTextureCombiners()");
}

void RecordingGfxDevice::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture,
                                    TextureDimension dim, float bias)
{
    Log("SetTexture(%d, %d, %d, %d, %d, %g)", shaderType, unit, samplerUnit, texture, dim, bias);
}

void RecordingGfxDevice::SetTextureParams(TextureID texture, TextureDimension texDim, int filter, int wrap,
                                          int anisoLevel, bool hasMipMap, int colorSpace)
{
    Log("SetTextureParams(%d, %d, %d, %d, %d, %d, %d)", texture, texDim, filter, wrap, anisoLevel, hasMipMap,
        colorSpace);
}

void RecordingGfxDevice::SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                                             const float matrix[16])
{
    Log("SetTextureTransform(%d, %d, %d, %d, %s)", unit, dim, texGen, identity, Mat(matrix).c_str());
}

void RecordingGfxDevice::SetTextureName(TextureID texture, const char* name)
{
    // Passing null for %s is undefined, so a null name is replaced; in the log it looks the same
    // as an empty one.
    Log("SetTextureName(%d, \"%s\")", texture, name ? name : "");
}

// Succeeds for any text, as the source is logged and not compiled. The output structure is left
// untouched.
GpuProgram* RecordingGfxDevice::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput&)
{
    GpuProgram* program = new RecordingGpuProgram();
    // The handle is kept beside the program so that DestroyGpuProgram() can later take exactly
    // this entry out of the resource table.
    m_Programs[program] = GetResourceHandles(kGfxResourceProgram).Add(program);
    Log("CreateGpuProgram(\"%s\") -> %s", source.c_str(), Name(program, "program").c_str());
    return program;
}

bool RecordingGfxDevice::IsShaderActive(ShaderType) const
{
    return false;
}

void RecordingGfxDevice::DestroySubProgram(ShaderKit::SubProgram*)
{
    Log("DestroySubProgram()");
}

// Undoes CreateGpuProgram() in order: the handle leaves the table and the map, then the base class
// is handed the program. A pointer missing from m_Programs skips the middle step but is still
// logged and passed on.
void RecordingGfxDevice::DestroyGpuProgram(GpuProgram* program)
{
    Log("DestroyGpuProgram(%s)", NameOf(program).c_str());
    auto it = m_Programs.find(program);
    if (it != m_Programs.end())
    {
        GetResourceHandles(kGfxResourceProgram).Remove(it->second);
        m_Programs.erase(it);
    }
    GfxDevice::DestroyGpuProgram(program);
}

void RecordingGfxDevice::DisableLights(int startLight)
{
    Log("DisableLights(%d)", startLight);
}

void RecordingGfxDevice::SetLight(int light, const GfxVertexLight&)
{
    // The light's data is left out, so two calls for one index read the same even if the light
    // changed.
    Log("SetLight(%d)", light);
}

void RecordingGfxDevice::SetAmbient(const float ambient[4])
{
    Log("SetAmbient(%s)", Vec(ambient, 4).c_str());
}

void RecordingGfxDevice::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
    Log("EnableFog(%d, %s, %g, %g, %g)", fog.fogMode, Vec(fog.fogColor, 4).c_str(), fog.fogStart, fog.fogEnd,
        fog.fogDensity);
}

void RecordingGfxDevice::DisableFog()
{
    // Just the mode changes; colour, range and density keep the values of the last EnableFog().
    m_FogParams.fogMode = 0;
    Log("DisableFog()");
}

VBO* RecordingGfxDevice::CreateVBO()
{
    Log("CreateVBO() -> null");
    // There are no static vertex buffers on this device, so callers must cope with null. Geometry
    // goes through GetDynamicVBO() or the immediate calls.
    return nullptr;
}

void RecordingGfxDevice::DeleteVBO(VBO* vbo)
{
    UnregisterVBO(vbo);
    Log("DeleteVBO()");
}

// Made on first use and the same object from then on. It holds a reference to m_Calls, so it must
// not be used after the device is gone.
DynamicVBO& RecordingGfxDevice::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO.reset(new RecordingDynamicVBO(m_Calls));
    return *m_DynamicVBO;
}

// Null tells the caller that no skinning object exists. The skinning calls below leave their
// pointer arguments untouched and log just the plain values.
GPUSkinningInfo* RecordingGfxDevice::CreateGPUSkinningInfo()
{
    Log("CreateGPUSkinningInfo() -> null");
    return nullptr;
}

void RecordingGfxDevice::DeleteGPUSkinningInfo(GPUSkinningInfo*)
{
    Log("DeleteGPUSkinningInfo()");
}

void RecordingGfxDevice::SkinOnGPU(GPUSkinningInfo*, bool lastThisFrame)
{
    Log("SkinOnGPU(%d)", lastThisFrame);
}

void RecordingGfxDevice::UpdateSkinSourceData(GPUSkinningInfo*, const void*, const void*, bool dirty)
{
    Log("UpdateSkinSourceData(%d)", dirty);
}

void RecordingGfxDevice::UpdateSkinBonePoses(GPUSkinningInfo*, int boneCount, const float*)
{
    Log("UpdateSkinBonePoses(%d)", boneCount);
}

// Makes the surface record shared by colour and depth creation and fills the fields both have in
// common. m_Surfaces owns it; the returned pointer serves as the handle and is good until
// DestroyRenderSurface().
RenderSurfaceBase* RecordingGfxDevice::NewSurface(TextureID textureID, int width, int height, int samples,
                                                  uint32_t createFlags)
{
    m_Surfaces.emplace_back(new RenderSurfaceBase());
    RenderSurfaceBase* surface = m_Surfaces.back().get();
    surface->textureID = textureID;
    surface->width = (uint32_t)width;
    surface->height = (uint32_t)height;
    surface->samples = samples;
    surface->createFlags = createFlags;
    return surface;
}

RenderSurfaceHandle RecordingGfxDevice::CreateRenderColorSurface(TextureID textureID, int width, int height,
                                                                 int samples, int depth, TextureDimension dim,
                                                                 int colorFormat, uint32_t createFlags)
{
    RenderSurfaceBase* surface = NewSurface(textureID, width, height, samples, createFlags);
    surface->colorFormat = (uint32_t)colorFormat;
    // One field serves two purposes: the texture dimension for a colour surface, the depth format
    // for a depth surface. The depth argument here appears in the log but is not stored.
    surface->dimensionOrDepthFormat = dim;
    Log("CreateRenderColorSurface(%d, %d, %d, %d, %d, %d, %d, %u) -> %s", textureID, width, height, samples, depth, dim,
        colorFormat, createFlags, Name(surface, "surface").c_str());
    return surface;
}

RenderSurfaceHandle RecordingGfxDevice::CreateRenderDepthSurface(TextureID textureID, int width, int height,
                                                                 int samples, TextureDimension dim, int depthFormat,
                                                                 uint32_t createFlags)
{
    RenderSurfaceBase* surface = NewSurface(textureID, width, height, samples, createFlags);
    surface->dimensionOrDepthFormat = depthFormat;
    Log("CreateRenderDepthSurface(%d, %d, %d, %d, %d, %d, %u) -> %s", textureID, width, height, samples, dim,
        depthFormat, createFlags, Name(surface, "surface").c_str());
    return surface;
}

void RecordingGfxDevice::DestroyRenderSurface(RenderSurfaceHandle& rs)
{
    // Logged first, while rs still points at the surface; after the reset below it would print as
    // "null".
    Log("DestroyRenderSurface(%s)", NameOf(rs).c_str());
    for (auto it = m_Surfaces.begin(); it != m_Surfaces.end(); ++it)
    {
        if (it->get() == rs)
        {
            m_Surfaces.erase(it);
            // Erasing invalidates the iterator, so the loop must end here. A handle that matches
            // no surface removes nothing but is still cleared.
            break;
        }
    }
    rs = nullptr;
}

// Remembers and logs the first colour target alone. With count 2 the line shows 2 and the name of
// colorHandles[0]; with count 0 the array is not read and the colour prints as "null".
void RecordingGfxDevice::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                          int mipLevel, int cubemapFace)
{
    m_ActiveColor = count > 0 ? colorHandles[0] : nullptr;
    m_ActiveDepth = depthHandle;
    Log("SetRenderTargets(%d, %s, %s, %d, %d)", count, NameOf(m_ActiveColor).c_str(), NameOf(depthHandle).c_str(),
        mipLevel, cubemapFace);
}

void RecordingGfxDevice::ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle)
{
    Log("ResolveColorSurface(%s, %s)", NameOf(srcHandle).c_str(), NameOf(dstHandle).c_str());
}

void RecordingGfxDevice::DiscardContents(RenderSurfaceHandle& rs)
{
    Log("DiscardContents(%s)", NameOf(rs).c_str());
}

RenderSurfaceHandle RecordingGfxDevice::GetActiveRenderColorSurface(int index)
{
    // Indices above 0 give null even when several targets were set, as just the first is kept.
    return index == 0 ? m_ActiveColor : nullptr;
}

RenderSurfaceHandle RecordingGfxDevice::GetActiveRenderDepthSurface()
{
    return m_ActiveDepth;
}

// The texel pointer is not read; its size is logged instead. A test can check the size, format and
// flags of an upload but not its contents. The other upload calls treat their data the same way.
void RecordingGfxDevice::UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t*, int srcSize,
                                         int width, int height, int format, int mipCount, uint32_t uploadFlags,
                                         int skipMipLevels, int usageMode, int colorSpace)
{
    Log("UploadTexture2D(%d, %d, %d bytes, %dx%d, %d, %d, %u, %d, %d, %d)", texture, dimension, srcSize, width, height,
        format, mipCount, uploadFlags, skipMipLevels, usageMode, colorSpace);
}

void RecordingGfxDevice::UploadTextureSubData2D(TextureID texture, const uint8_t*, int srcSize, int mipLevel, int x,
                                                int y, int width, int height, int format, int colorSpace)
{
    Log("UploadTextureSubData2D(%d, %d bytes, %d, %d, %d, %dx%d, %d, %d)", texture, srcSize, mipLevel, x, y, width,
        height, format, colorSpace);
}

void RecordingGfxDevice::UploadTextureCube(TextureID texture, const uint8_t*, int srcSize, int faceDataSize, int size,
                                           int format, int mipCount, uint32_t uploadFlags, int colorSpace)
{
    Log("UploadTextureCube(%d, %d bytes, %d, %d, %d, %d, %u, %d)", texture, srcSize, faceDataSize, size, format,
        mipCount, uploadFlags, colorSpace);
}

void RecordingGfxDevice::UploadTexture3D(TextureID texture, const uint8_t*, int srcSize, int width, int height,
                                         int depth, int format, int mipCount, uint32_t uploadFlags)
{
    Log("UploadTexture3D(%d, %d bytes, %dx%dx%d, %d, %d, %u)", texture, srcSize, width, height, depth, format, mipCount,
        uploadFlags);
}

void RecordingGfxDevice::DeleteTexture(TextureID texture)
{
    Log("DeleteTexture(%d)", texture);
}

bool RecordingGfxDevice::PresentsAtFrameEnd() const
{
    return true;
}

void RecordingGfxDevice::BeginFrame()
{
    m_InsideFrame = true;
    Log("BeginFrame()");
}

void RecordingGfxDevice::EndFrame()
{
    m_InsideFrame = false;
    Log("EndFrame()");
}

void RecordingGfxDevice::PresentFrame()
{
    Log("PresentFrame()");
}

bool RecordingGfxDevice::IsValidState()
{
    return true;
}

void RecordingGfxDevice::FinishRendering()
{
    Log("FinishRendering()");
}

void RecordingGfxDevice::ImmediateVertex(float x, float y, float z)
{
    // This call alone advances the count; normals, colours and texture coordinates leave it as it
    // is.
    ++m_ImmediateVertices;
    Log("ImmediateVertex(%g, %g, %g)", x, y, z);
}

void RecordingGfxDevice::ImmediateNormal(float x, float y, float z)
{
    Log("ImmediateNormal(%g, %g, %g)", x, y, z);
}

void RecordingGfxDevice::ImmediateColor(float r, float g, float b, float a)
{
    Log("ImmediateColor(%g, %g, %g, %g)", r, g, b, a);
}

void RecordingGfxDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    Log("ImmediateTexCoordAll(%g, %g, %g)", x, y, z);
}

void RecordingGfxDevice::ImmediateTexCoord(int unit, float x, float y, float z)
{
    Log("ImmediateTexCoord(%d, %g, %g, %g)", unit, x, y, z);
}

void RecordingGfxDevice::ImmediateBegin(GfxPrimitiveType type)
{
    m_ImmediateType = type;
    // Restarting the count keeps vertices of an earlier batch out of this one's statistics.
    m_ImmediateVertices = 0;
    Log("ImmediateBegin(%d)", type);
}

// Closes the batch and adds it to the frame statistics. After a begin and three vertices the log
// goes on with "BeforeDrawCall(1)" and then "ImmediateEnd()", and AddDraw() receives 3 as the
// vertex count.
void RecordingGfxDevice::ImmediateEnd()
{
    BeforeDrawCall(true);
    m_FrameStats.AddDraw(GetPrimitiveCount(m_ImmediateType, m_ImmediateVertices), m_ImmediateVertices, 0);
    Log("ImmediateEnd()");
}

bool RecordingGfxDevice::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t*)
{
    Log("CaptureScreenshot(%d, %d, %d, %d) -> false", left, bottom, width, height);
    // There are no pixels to copy, so the caller's buffer stays as it was and false reports that.
    // ReadbackImage() answers the same way.
    return false;
}

bool RecordingGfxDevice::ReadbackImage(ImageReference&, int left, int bottom, int width, int height, int destX,
                                       int destY)
{
    Log("ReadbackImage(%d, %d, %d, %d, %d, %d) -> false", left, bottom, width, height, destX, destY);
    return false;
}

void RecordingGfxDevice::GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                                               int height)
{
    Log("GrabIntoRenderTexture(%s, %s, %d, %d, %d, %d)", NameOf(rs).c_str(), NameOf(rd).c_str(), x, y, width, height);
}

void RecordingGfxDevice::BeforeDrawCall(bool immediateMode)
{
    Log("BeforeDrawCall(%d)", immediateMode);
}

bool RecordingGfxDevice::IsPositionRequiredForTexGenUnit(int) const
{
    // The four texgen queries answer false, so none of them asks for positions or normals.
    return false;
}

bool RecordingGfxDevice::IsNormalRequiredForTexGenUnit(int) const
{
    return false;
}

bool RecordingGfxDevice::IsPositionRequiredForTexGen() const
{
    return false;
}

bool RecordingGfxDevice::IsNormalRequiredForTexGen() const
{
    return false;
}

// The log shows this call first, then anything the reload itself records, then
// "InvalidateState()". State is invalidated last so that whatever the reload sets is covered too.
void RecordingGfxDevice::ReloadResources()
{
    Log("ReloadResources()");
    ReloadGraphicsResources(7);
    InvalidateState();
}

void* RecordingGfxDevice::GetNativeTexturePointer(TextureID)
{
    // No real texture stands behind an ID here, so there is no native object to return.
    return nullptr;
}

void RecordingGfxDevice::OnDeviceCreated(bool callingFromRenderThread)
{
    Log("OnDeviceCreated(%d)", callingFromRenderThread);
}

void RecordingGfxDevice::SetTextureCombinersThreadable(TextureCombinersHandle, const TexEnvData*, const float (*)[4])
{
    Log("SetTextureCombinersThreadable()");
}

void RecordingGfxDevice::SetShadersThreadable(const VertexChannelBindings*, GpuProgram* programs[kShaderTypeCount],
                                              const GpuProgramParameters* [kShaderTypeCount],
                                              const uint8_t* [kShaderTypeCount])
{
    // Programs of stages other than vertex and fragment are not logged, nor are parameters and
    // buffers. The array itself must be valid, but an entry may be null and then prints as "null".
    Log("SetShadersThreadable(%s, %s)", NameOf(programs[kShaderVertex]).c_str(),
        NameOf(programs[kShaderFragment]).c_str());
}

void RecordingGfxDevice::CreateShaderParameters(ShaderKit::SubProgram*, int fogMode)
{
    Log("CreateShaderParameters(%d)", fogMode);
}

void RecordingGfxDevice::RegisterNativeTextureThreadable(TextureID texture, intptr_t nativeTex)
{
    // The cast makes the argument match %ld. Where long is narrower than a pointer, the logged
    // value keeps just the part that fits.
    Log("RegisterNativeTextureThreadable(%d, %ld)", texture, (long)nativeTex);
}
