/*
 * Holds the state and default behaviour shared by the rendering devices derived from it: frame
 * statistics, built-in shader values, the intrusive list of buffers and the last material property
 * block. A derived device runs the constructor, creates its API context, calls ResetCommonState
 * again and then registers buffers as it makes them. After a context loss that list is walked once
 * to drop the API buffers and once to build them anew. Many other bodies are neutral fallbacks
 * that do nothing, return zero or null, or forward to a simpler operation, so a device overrides
 * what it supports.
 */
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/PluginRenderCallbacks.h"

#include <algorithm>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GfxDeviceBatchState.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceIDs.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/GpuProgram.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Objects/Geometry/VBO.h"

namespace
{
// Shared by the Record* fallbacks, which log this and drop their arguments without changing any
// state.
const char kNoRecording[] = "GfxDevice does not support recording";

// Each value is its own bit, so they combine with |: 5 reloads textures and releases render
// textures but leaves shaders alone.
enum ReloadFlags : int
{
    kReleaseRenderTextures = 1,
    kReloadShaders = 2,
    kReloadTextures = 4,
};
} // namespace

// The table names follow the order of GfxResourceKind, because GetResourceHandles indexes the
// array with that enum. Fields assigned in the body, such as the renderer, the clip-space
// convention and the back buffer surfaces, are ones ResetCommonState does not touch, so they
// survive when a device resets again later.
GfxDevice::GfxDevice()
    : m_ResourceHandles{GfxResourceTable("texture"), GfxResourceTable("buffer"), GfxResourceTable("program")}
{
    // The rest of the common state is set by ResetCommonState.
    m_Renderer = kGfxRendererNone;
    m_UsesOpenGLClipSpace = true;
    m_HalfTexelOffset = false;
    m_MaxQueuedFrames = 1;
    m_BackBufferColorSurface = nullptr;
    m_BackBufferDepthSurface = nullptr;
    m_VBOList.InitAsHead();
    ResetCommonState();
}

GfxDevice::~GfxDevice()
{
    for (const GfxResourceTable& table : m_ResourceHandles)
        table.ReportLive();
    // The list head is a member and dies with the device. Buffers that outlive it would otherwise
    // keep links into freed memory and write through them when they unlink themselves.
    UnlinkAllVBOs();
}

void GfxDevice::ResetCommonState()
{
    m_FrameStats.ZeroFrameValues();
    m_SavedFrameStats.ZeroFrameValues();
    m_ActiveRenderTexture = nullptr;
    m_InsideFrame = false;
    m_IsRecording = false;
    // SetRendererProperties writes this flag too, so a value set before a reset is lost, while the
    // renderer id and clip-space flags set by the same call are kept.
    m_UsesShaderFog = false;
    m_InvertProjectionMatrix = false;
    m_BackBufferDepthFormat = kBackBufferDepthNone;
    // GetBuiltinParamIndices dereferences these pointers without a check, so each stage has to
    // point at some record even when no program is bound.
    for (const BuiltinShaderParamIndices*& indices : m_BuiltinParamIndices)
        indices = &m_DefaultBuiltinParamIndices;
    // Buffers registered before a repeated reset stay alive but drop out of the list, and the
    // context-loss walks then skip them until they are registered again.
    UnlinkAllVBOs();
}

void GfxDevice::BeforePluginRender()
{
    InvalidateState();
}

// Plugin code can change API state behind the device's back, so state is invalidated again here
// and not just before the plugin runs.
void GfxDevice::AfterPluginRender()
{
    InvalidateState();
}

void GfxDevice::SetMaxQueuedFrames(int frames)
{
    m_MaxQueuedFrames = frames;
}

void GfxDevice::SetInvertProjectionMatrix(bool enable)
{
    // The lines below negate in place, so repeating the same value would undo the flip instead of
    // keeping it.
    if (enable == m_InvertProjectionMatrix)
        return;
    m_InvertProjectionMatrix = enable;
    m_BuiltinParams.vectors[kShaderVecProjectionParams][0] = enable ? -1.0f : 1.0f;
    // With column-major storage, index 5 is the y scale (row 1, column 1) and 13 the y offset (row
    // 1, column 3). A scale of 1.5 becomes -1.5 when enabled and 1.5 again when disabled.
    float* projection = m_BuiltinParams.matrices[kShaderMatProj];
    projection[5] = -projection[5];
    projection[13] = -projection[13];
}

void GfxDevice::RecordSetBlendState(const DeviceBlendState*, const ShaderKit::FloatVal&,
                                    const ShaderKit::PropertySheet*)
{
    NORVO_ERROR(kNoRecording);
}

void GfxDevice::SetWorldMatrixAndType(const float matrix[16], int transformType)
{
    SetWorldMatrix(matrix);
    // One integer carries both the normalization mode and the mirrored bit. A mirroring transform
    // reverses triangle winding, hence the backface argument.
    SetNormalizationBackface(transformType & kTransformNormalizeMask, (transformType & kTransformMirroredBit) != 0);
}

void GfxDevice::SetInverseScale(float invScale)
{
    float* scale = m_BuiltinParams.instanceScale;
    // Clearing z also clears the LOD fade, so SetLODFade has to come second: SetInverseScale(0.5)
    // then SetLODFade(0.25) gives (0, 0, 0.25, 0.5), while the reverse order gives (0, 0, 0, 0.5).
    scale[0] = scale[1] = scale[2] = 0.0f;
    scale[3] = invScale;
}

void GfxDevice::SetLODFade(float fade)
{
    m_BuiltinParams.instanceScale[2] = fade;
}

void GfxDevice::RecordSetMaterial(const ShaderKit::VectorVal&, const ShaderKit::VectorVal&, const ShaderKit::VectorVal&,
                                  const ShaderKit::VectorVal&, const ShaderKit::FloatVal&,
                                  const ShaderKit::PropertySheet*)
{
    NORVO_ERROR(kNoRecording);
}

void GfxDevice::RecordSetColor(const ShaderKit::VectorVal&, const ShaderKit::PropertySheet*)
{
    NORVO_ERROR(kNoRecording);
}

void GfxDevice::SetMaterialProperties(const MaterialPropertyBlock&) {}

void GfxDevice::KeepMaterialProperties(const void* records, int recordCount, const uint32_t* values, int valueCount)
{
    // A null array is accepted as long as its count is zero. On a bad block the previous one is
    // dropped as well, so later draws do not go on using stale properties.
    if (recordCount < 0 || valueCount < 0 || (recordCount > 0 && !records) || (valueCount > 0 && !values))
    {
        NORVO_ERROR("Material property block without its arrays ignored");
        ForgetMaterialProperties();
        return;
    }
    const uint32_t* words = static_cast<const uint32_t*>(records);
    // A record is 16 bytes, or four 32-bit words, so three records copy 12 words. The source is
    // read as uint32_t and must be aligned for it.
    const size_t recordWords = size_t(recordCount) * (kMaterialPropertyRecordSize / sizeof(uint32_t));
    // The copies let the caller free its arrays afterwards. Assigning may reallocate, so pointers
    // taken earlier from the record and value getters must not be used after this, nor passed in
    // as the source.
    m_MaterialPropertyRecords.assign(words, words + recordWords);
    m_MaterialPropertyValues.assign(values, values + valueCount);
    // HasMaterialProperties tests this count alone, so a block with values but no records counts
    // as none.
    m_MaterialPropertyCount = recordCount;
}

void GfxDevice::ForgetMaterialProperties()
{
    // Capacity stays: most frames hand the device blocks of the same few sizes.
    m_MaterialPropertyRecords.clear();
    m_MaterialPropertyValues.clear();
    m_MaterialPropertyCount = 0;
}

GpuProgram* GfxDevice::CreateGpuProgram(const std::string&, CreateGpuProgramOutput&)
{
    return nullptr;
}

// Takes ownership of the pointer and frees it; null is harmless, as delete ignores it.
void GfxDevice::DestroyGpuProgram(GpuProgram* program)
{
    delete program;
}

void GfxDevice::SetConstantBufferInfo(int, int) {}

void GfxDevice::RecordEnableFog(const ShaderKit::FloatVal&, const ShaderKit::FloatVal&, const ShaderKit::FloatVal&,
                                const ShaderKit::FloatVal&, const ShaderKit::VectorVal&,
                                const ShaderKit::PropertySheet*)
{
    NORVO_ERROR(kNoRecording);
}

// The flags are dropped here, so a device that needs them has to override this method and not just
// SetRenderTargets.
void GfxDevice::SetRenderTargetsWithFlags(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                          int mipLevel, int cubemapFace, uint32_t)
{
    SetRenderTargets(count, colorHandles, depthHandle, mipLevel, cubemapFace);
}

void GfxDevice::MarkRestoreExpectedOnActiveTargets() {}

void GfxDevice::MarkRestoreExpected(RenderSurfaceHandle) {}

void GfxDevice::ResolveDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) {}

RenderSurfaceHandle GfxDevice::GetBackBufferColorSurface()
{
    return m_BackBufferColorSurface;
}

RenderSurfaceHandle GfxDevice::GetBackBufferDepthSurface()
{
    return m_BackBufferDepthSurface;
}

void GfxDevice::SetBackBufferColorSurface(RenderSurfaceHandle color)
{
    m_BackBufferColorSurface = color;
}

void GfxDevice::SetBackBufferDepthSurface(RenderSurfaceHandle depth)
{
    m_BackBufferDepthSurface = depth;
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height) const
{
    // The limit itself is allowed: with a limit of 4096, 4096 x 4096 passes and 4097 x 16 does
    // not.
    const int limit = GetGraphicsCaps().maxRenderTextureSize;
    return width <= limit && height <= limit;
}

void GfxDevice::SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) {}

TextureID GfxDevice::CreateTextureID()
{
    return NextTextureID();
}

// Ids come from a running counter and are not handed back to it, so there is nothing to release.
void GfxDevice::FreeTextureID(TextureID) {}

intptr_t GfxDevice::TranslateTextureID(TextureID texture)
{
    return texture;
}

// Stores the native name under the engine id in the GL name map, where GetNativeTextureID looks it
// up. That lookup returns 32 bits, so a wider native value would not come back whole.
void GfxDevice::RegisterNativeTexture(TextureID texture, intptr_t nativeTex)
{
    GetGLTextureNameMap().Set(texture, (uintptr_t)nativeTex);
}

SparseTextureInfo GfxDevice::CreateSparseTexture(TextureID, int, int, int, int)
{
    return SparseTextureInfo();
}

void GfxDevice::UploadSparseTextureTile(TextureID, int, int, int, const uint8_t*, int, int) {}

void GfxDevice::PresentFrameWithParams(const PresentParams*)
{
    PresentFrame();
}

// The default reports the device as usable without attempting any recovery.
bool GfxDevice::HandleInvalidState()
{
    return true;
}

// The three fence defaults belong together: the fence value is 0 throughout and WaitOnCPUFence
// returns at once, so callers can run the same sequence on a device without fences.
uint32_t GfxDevice::InsertCPUFence()
{
    return 0;
}

uint32_t GfxDevice::GetNextCPUFence()
{
    return 0;
}

void GfxDevice::WaitOnCPUFence(uint32_t) {}

void GfxDevice::AcquireThreadOwnership() {}

void GfxDevice::ReleaseThreadOwnership() {}

void GfxDevice::ResetFrameStats()
{
    m_FrameStats.ResetCounters();
}

void GfxDevice::BeginFrameStats()
{
    m_FrameStats.BeginFrame();
}

void GfxDevice::EndFrameStats()
{
    m_FrameStats.EndFrame();
}

// There is one saved slot, so save and restore pairs cannot nest: a second save overwrites the
// first. RestoreDrawStats makes the same two copies with the arguments swapped.
void GfxDevice::SaveDrawStats()
{
    GfxDeviceStats::CopyDrawStats(m_SavedFrameStats, m_FrameStats);
    GfxDeviceStats::CopyTimingStats(m_SavedFrameStats, m_FrameStats);
}

void GfxDevice::RestoreDrawStats()
{
    GfxDeviceStats::CopyDrawStats(m_FrameStats, m_SavedFrameStats);
    GfxDeviceStats::CopyTimingStats(m_FrameStats, m_SavedFrameStats);
}

void GfxDevice::SynchronizeStats() {}

int GfxDevice::GetCurrentTargetWidth() const
{
    return 0;
}

int GfxDevice::GetCurrentTargetHeight() const
{
    return 0;
}

int GfxDevice::GetDefaultRTFormat() const
{
    return 0;
}

int GfxDevice::GetDefaultHDRRTFormat() const
{
    return 2;
}

int GfxDevice::GetRTFormatOfColorSurface(const RenderSurfaceBase*) const
{
    return 0;
}

void* GfxDevice::GetNativeGfxDevice()
{
    return nullptr;
}

uint32_t GfxDevice::GetNativeTextureID(TextureID id)
{
    return (uint32_t)GetGLTextureNameMap().Find(id);
}

void GfxDevice::IssuePluginEvent(int eventID)
{
    RunPluginRenderCallbacks(*this, eventID);
}

// Ids are still handed out although CreateComputeBuffer does nothing in the base, so a
// valid-looking id does not prove that a buffer exists.
ComputeBufferID GfxDevice::CreateComputeBufferID()
{
    return NextComputeBufferID();
}

void GfxDevice::FreeComputeBufferID(ComputeBufferID) {}

void GfxDevice::SetComputeBufferData(ComputeBufferID, const void*, size_t) {}

// Leaves the destination unwritten, so its contents afterwards are whatever the caller put there.
void GfxDevice::GetComputeBufferData(ComputeBufferID, void*, size_t) {}

void GfxDevice::CopyComputeBufferCount(ComputeBufferID, ComputeBufferID, uint32_t) {}

void GfxDevice::SetRandomWriteTargetTexture(int, TextureID) {}

void GfxDevice::SetRandomWriteTargetBuffer(int, ComputeBufferID) {}

void GfxDevice::ClearRandomWriteTargets() {}

ComputeProgramHandle GfxDevice::CreateComputeProgram(const uint8_t*, size_t)
{
    return nullptr;
}

void GfxDevice::DestroyComputeProgram(ComputeProgramHandle&) {}

// The output handles are not written either; a caller that reads them must have initialized them
// first.
void GfxDevice::CreateComputeConstantBuffers(int, const uint32_t*, ConstantBufferHandle*) {}

void GfxDevice::DestroyComputeConstantBuffers(int, ConstantBufferHandle*) {}

void GfxDevice::CreateComputeBuffer(ComputeBufferID, size_t, size_t, uint32_t) {}

void GfxDevice::DestroyComputeBuffer(ComputeBufferID) {}

void GfxDevice::UpdateComputeConstantBuffers(int, ConstantBufferHandle*, uint32_t, int, const uint8_t*, const uint32_t*,
                                             const uint32_t*, const int*)
{
}

void GfxDevice::UpdateComputeResources(int, const TextureID*, const int*, int, const uint32_t*, int,
                                       const ComputeBufferID*, const int*, int, const ComputeBufferID*,
                                       const TextureID*, const uint32_t*)
{
}

void GfxDevice::DispatchComputeProgram(ComputeProgramHandle, uint32_t, uint32_t, uint32_t) {}

void GfxDevice::DrawProcedural(GfxPrimitiveType, int, int) {}

void GfxDevice::DrawProceduralIndirect(GfxPrimitiveType, ComputeBufferID, uint32_t) {}

void GfxDevice::SetStereoTarget(int) {}

void GfxDevice::RegisterVBO(VBO* vbo)
{
    if (!vbo)
        return;
    // Linking a node that already sits in a list would overwrite its neighbour links and break
    // that list.
    if (vbo->IsInList())
    {
        NORVO_ERROR("RegisterVBO: the buffer is already in a device's list");
        return;
    }
    // The list is circular, so inserting before the head appends at the tail, and walks starting
    // at the head's next node see buffers in registration order.
    vbo->InsertBefore(&m_VBOList);
}

// Removes the buffer from whichever list holds it, without checking that the list is this
// device's.
void GfxDevice::UnregisterVBO(VBO* vbo)
{
    if (vbo)
        vbo->RemoveFromList();
}

// Returns a snapshot of borrowed pointers. Registering or unregistering buffers does not disturb a
// walk over the copy, but a buffer destroyed meanwhile leaves a dangling entry.
std::vector<VBO*> GfxDevice::GetVBOList() const
{
    std::vector<VBO*> buffers;
    for (ListElement* node = m_VBOList.GetNext(); node != &m_VBOList; node = node->GetNext())
        buffers.push_back(VBO::FromListNode(node));
    return buffers;
}

void GfxDevice::ForEachVBOReleaseBuffers()
{
    // The next link is read after the call on the current node, so MarkBuffersLost must not unlink
    // or destroy its buffer. The same holds for RecreateBuffers in the walk below.
    for (ListElement* node = m_VBOList.GetNext(); node != &m_VBOList; node = node->GetNext())
        VBO::FromListNode(node)->MarkBuffersLost();
}

void GfxDevice::ForEachVBORecreateBuffers()
{
    for (ListElement* node = m_VBOList.GetNext(); node != &m_VBOList; node = node->GetNext())
        VBO::FromListNode(node)->RecreateBuffers();
    GetDynamicVBO().RecreateChunkBuffers();
}

void GfxDevice::UnlinkAllVBOs()
{
    // The head starts out unlinked; buffers left in the list must not point at a stale head.
    if (!m_VBOList.IsInList())
        m_VBOList.InitAsHead();
    // Takes the first node each time and reads the head again, since a removed node's links can no
    // longer be followed. With A and B linked, A goes, then B, and the head points at itself.
    while (m_VBOList.GetNext() != &m_VBOList)
        m_VBOList.GetNext()->RemoveFromList();
}

void GfxDevice::ReloadGraphicsResources(int flags)
{
    // Each hook may be null and is then skipped. Whatever the flags, the order is textures,
    // shaders, then release of render textures.
    const GfxDeviceServices& services = GetGfxDeviceServices();
    if ((flags & kReloadTextures) && services.reloadAllTextures)
        services.reloadAllTextures();
    if ((flags & kReloadShaders) && services.reloadAllShaders)
        services.reloadAllShaders();
    if ((flags & kReleaseRenderTextures) && services.releaseAllRenderTextures)
        services.releaseAllRenderTextures();
}

// Converts in place and must run once on a fresh OpenGL-style matrix, as a second pass would remap
// the depth again. With the OpenGL convention the matrix is left alone, even when invertY is set.
void GfxDevice::CalculateDeviceProjectionMatrix(float matrix[16], bool usesOpenGLClipSpace, bool invertY)
{
    if (usesOpenGLClipSpace)
        return;
    // Negates all of row 1, which flips clip-space y. The depth step then makes row 2 half the sum
    // of rows 2 and 3: for w = 2, z = -2 becomes 0 and z = 2 stays 2. For near 1 and far 3,
    // element 10 goes from -2 to -1.5 and element 14 from -3 to -1.5.
    if (invertY)
        for (int column = 0; column < 4; ++column)
            matrix[1 + column * 4] = -matrix[1 + column * 4];
    // Clip depth from [-w, w] to [0, w].
    for (int column = 0; column < 4; ++column)
        matrix[2 + column * 4] = matrix[2 + column * 4] * 0.5f + matrix[3 + column * 4] * 0.5f;
}

void GfxDevice::ApplyTexEnvData(int unit, int samplerUnit, const TexEnvData& data)
{
    const int kTransformUnits = 8;
    // Being static, this goes straight to the real device, not to a client that may stand in front
    // of it as the current one.
    GfxDevice& device = GetRealGfxDevice();
    const TextureDimension dimension = data.flags & kTexEnvDimensionMask;
    device.SetTexture(kShaderFragment, unit, samplerUnit, data.textureID, dimension, data.mipBias);
    // Unit 7 is the last to get a transform; from unit 8 on just the texture is bound. The flags
    // word packs the dimension, the texgen mode and the identity bit, and only the texgen mode
    // needs shifting down.
    if (unit < kTransformUnits)
        device.SetTextureTransform(unit, dimension, (data.flags & kTexEnvTexGenMask) >> kTexEnvTexGenShift,
                                   (data.flags & kTexEnvIdentityMatrix) != 0, data.matrix);
}
