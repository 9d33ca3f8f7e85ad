/*
 * Turns device calls into commands for a worker, or forwards them to the real device when
 * m_Encoding is false. A command is an id from WriteCommand, then its payload, and the worker is
 * sure to see it only after Submit. m_CurrentStream decides where commands land: the main ring,
 * the recording buffer or the sink. Recording depth and thread-ownership depth together determine
 * m_Encoding, so both are updated with it. Calls that need an answer go through the main ring and
 * block until the worker replies.
 */
#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"

#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/Threaded/GfxClientObjects.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandPayloads.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevices/Threaded/ThreadedBulkData.h"
#include "Runtime/GfxDevices/Threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevices/Threaded/ThreadedDynamicVBO.h"

namespace
{
void SetIdentity(float* m)
{
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}
} // namespace

// The dirty mask 7 is world, view and projection together (1 + 2 + 4), so whatever is derived from
// the matrices counts as stale at first. The scissor state -1 is neither on nor off, and
// IsScissorEnabled answers false for it.
GfxDeviceClient::GfxDeviceClient(bool threaded, bool remote, uint32_t ringSize, void* memoryBlock)
    : m_RealDevice(nullptr), m_Threaded(threaded), m_Encoding(threaded), m_RecordingDepth(0), m_CurrentStream(nullptr),
      m_CurrentContext(&m_Contexts[0]), m_MatrixDirty(7), m_ScissorState(-1), m_ActiveDepth(nullptr),
      m_ThreadOwnershipDepth(0), m_CPUFence(0), m_PresentCount(0), m_PresentPending(false), m_Wireframe(false),
      m_SRGBWrite(false), m_TexGenPositionMask(0), m_TexGenNormalMask(0)
{
    SetIdentity(m_World);
    SetIdentity(m_View);
    SetIdentity(m_Projection);
    SetIdentity(m_DeviceProjection);
    SetIdentity(m_WorldView);
    SetIdentity(m_ViewProjection);
    std::memset(m_Viewport, 0, sizeof(m_Viewport));
    std::memset(m_Scissor, 0, sizeof(m_Scissor));
    for (RenderSurfaceHandle& color : m_ActiveColor)
        color = nullptr;

    if (threaded)
    {
        const uint32_t size = ringSize ? ringSize : kDefaultRingSize;
        if (memoryBlock)
            m_Contexts[0].stream.CreateInMemory(CommandStream::kModeThreaded, size, memoryBlock);
        else
            m_Contexts[0].stream.Create(CommandStream::kModeThreaded, size);
        m_DynamicVBO.reset(new ThreadedDynamicVBO(*this));
    }
    // The recording buffer exists in unthreaded mode too, because display lists are encoded there
    // as well. It grows on demand, since no worker drains it during the recording.
    m_Contexts[1].stream.Create(CommandStream::kModeGrowable, 0);
    m_CurrentStream = &m_Contexts[0].stream;
    if (!remote)
        m_Worker.reset(new GfxDeviceWorker(kDisplayListNesting, &m_Contexts[0].stream));

    ResetCommonState();
    // The back buffer's records; the worker puts the real back buffer in their place.
    m_BackBufferColor.reset(new ClientRenderSurface());
    m_BackBufferColor->status[2] = 1;
    // Byte 3 is what IsBackBufferSurface tests; the record's real handle stays null.
    m_BackBufferColor->status[3] = 1;
    m_BackBufferDepth.reset(new ClientRenderSurface());
    m_BackBufferDepth->status[3] = 1;
    SetBackBufferColorSurface(m_BackBufferColor.get());
    SetBackBufferDepthSurface(m_BackBufferDepth.get());
}

GfxDeviceClient::~GfxDeviceClient()
{
    // Quit is the last command of the ring: the worker's thread ends after it and the join returns.
    if (m_Worker && m_Worker->IsThreaded() && !m_Worker->IsFailed())
    {
        // The client may be destroyed with a recording open, and Quit must reach the ring the
        // worker reads.
        m_CurrentStream = &m_Contexts[0].stream;
        WriteCommand(kDeviceCmd_Quit);
        Submit();
        WaitForReply();
    }
    m_DynamicVBO.reset();
    UnlinkAllVBOs();
    // The worker was given a pointer to the main ring, so it has to go before that stream is
    // destroyed below.
    m_Worker.reset();
    m_CurrentStream = nullptr;
    m_Contexts[1].stream.Destroy();
    m_Contexts[0].stream.Destroy();
}

// The device is adopted even when it is null, so that the client's properties then describe a
// client without a device. Ownership is taken around OnDeviceCreated because that call runs on
// this thread; unthreaded, both ownership calls return at once.
bool GfxDeviceClient::Startup(int renderer)
{
    if (!m_Worker)
        return false;
    GfxThreadableDevice* device = m_Worker->Startup(renderer, m_Threaded);
    AdoptRealDevice(device);
    if (!device)
        return false;
    AcquireThreadOwnership();
    device->OnDeviceCreated(false);
    ReleaseThreadOwnership();
    return true;
}

void GfxDeviceClient::AdoptRealDevice(GfxThreadableDevice* device)
{
    m_RealDevice = device;
    if (device)
    {
        SetRendererProperties(device->GetRenderer(), device->UsesShaderFog(), device->UsesOpenGLClipSpace(),
                              device->GetHalfTexelOffset());
        m_MaxQueuedFrames = device->GetMaxQueuedFrames();
        m_BackBufferDepthFormat = device->GetBackBufferDepthFormat();
    }
    else
    {
        SetRendererProperties(kGfxRendererClientNoDevice, false, true, false);
        m_MaxQueuedFrames = 1;
    }
}

// Only the main ring is diverted, so a recording goes on filling its own buffer. The payload
// follows the id into the sink, because Write uses m_CurrentStream too.
void GfxDeviceClient::WriteCommand(GfxCommand command)
{
    // A worker that stopped for good reads nothing more: what follows goes to a sink, so the client
    // never waits on a full ring.
    if (m_Worker && m_Worker->IsFailed() && m_CurrentStream == &m_Contexts[0].stream)
    {
        if (!m_Sink)
        {
            m_Sink.reset(new CommandStream());
            m_Sink->Create(CommandStream::kModeGrowable, 0);
        }
        m_CurrentStream = m_Sink.get();
    }
    // Emptying the sink before each command keeps it from growing: it holds at most one command
    // with its payload.
    if (m_CurrentStream == m_Sink.get())
        m_Sink->ResetGrowable();
    m_CurrentStream->WriteValueType<int32_t>(command, 4);
}

void GfxDeviceClient::Submit()
{
    m_CurrentStream->SubmitWriteData();
}

void GfxDeviceClient::WriteBulkData(const void* data, uint32_t length)
{
    ::WriteBulkData(*m_CurrentStream, data, length, m_IsRecording);
}

void GfxDeviceClient::WriteStreamedData(const void* data, uint32_t length)
{
    ::WriteStreamedData(*m_CurrentStream, data, length);
}

// Outside a recording the flag lands on the main ring's context, which EndRecording does not
// consult.
void GfxDeviceClient::MarkNotReplayable()
{
    m_CurrentContext->notReplayable = true;
}

void GfxDeviceClient::WaitForReply()
{
    if (m_Worker)
        m_Worker->WaitForReply();
}

void GfxDeviceClient::WriteSynchronousOnMainRing(GfxCommand command)
{
    // Also while a recording is open: the client needs the answer before it goes on.
    CommandStream* previous = m_CurrentStream;
    const bool wasMainRing = previous == &m_Contexts[0].stream;
    m_CurrentStream = &m_Contexts[0].stream;
    WriteCommand(command);
    Submit();
    // If the main ring was current, the stream is left alone, because WriteCommand may just have
    // switched it to the sink and that choice must stand.
    if (!wasMainRing)
        m_CurrentStream = previous;
    WaitForReply();
}

// The caller writes the payload after this call and hands the returned stream to EndSynchronous.
// Nothing else may change the current stream in between.
CommandStream* GfxDeviceClient::BeginSynchronous(GfxCommand command)
{
    CommandStream* previous = m_CurrentStream;
    m_CurrentStream = &m_Contexts[0].stream;
    WriteCommand(command);
    return previous;
}

void GfxDeviceClient::EndSynchronous(CommandStream* previous)
{
    // Submit acts on the current stream, so it has to come before the previous one is restored.
    Submit();
    if (previous != &m_Contexts[0].stream)
        m_CurrentStream = previous;
    WaitForReply();
}

void GfxDeviceClient::NoteCalledList(GfxDisplayList* list)
{
    if (m_RecordingDepth > 0)
        m_CurrentContext->calledLists.push_back(list);
}

// fogBytes must point at sizeof(m_FogParams) readable bytes; memcpy makes no demand on their
// alignment, so they may lie inside a stream.
void GfxDeviceClient::SetFogMirror(const void* fogBytes)
{
    std::memcpy(&m_FogParams, fogBytes, sizeof(m_FogParams));
}

void GfxDeviceClient::SetRecordedStageFlags(const uint8_t flags[kShaderTypeCount])
{
    std::memcpy(m_CurrentContext->stageFlags, flags, kShaderTypeCount);
}

bool GfxDeviceClient::BeginRecording()
{
    // m_Contexts has two entries and the depth is the index into it, so depth 1 is the deepest
    // that fits.
    if (m_RecordingDepth >= 1)
    {
        NORVO_ERROR("Display lists cannot be recorded inside a recording");
        return false;
    }
    ++m_RecordingDepth;
    m_IsRecording = true;
    DisplayListRecordingContext& previous = *m_CurrentContext;
    m_CurrentContext = &m_Contexts[m_RecordingDepth];
    // The recording starts from the shader stages in force outside it, while shadersSet tells
    // whether it set any of its own.
    std::memcpy(m_CurrentContext->stageFlags, previous.stageFlags, kShaderTypeCount);
    m_CurrentContext->shadersSet = false;
    m_CurrentStream = &m_CurrentContext->stream;
    // Needed for the unthreaded client, whose calls would otherwise go straight to the real device
    // and never be recorded.
    m_Encoding = true;
    return true;
}

bool GfxDeviceClient::EndRecording(GfxDisplayList** outList)
{
    if (outList)
        *outList = nullptr;
    if (m_RecordingDepth == 0)
    {
        NORVO_ERROR("EndRecording without BeginRecording");
        return false;
    }
    DisplayListRecordingContext& context = *m_CurrentContext;
    // The end marker must be in the stream before its size is taken for the list.
    WriteCommand(kDeviceCmd_DisplayList_End);
    ThreadedDisplayList* list =
        new ThreadedDisplayList(*this, context.stream.GetBuffer(), context.stream.GetDataSize(), context);
    // Read before Reset, which sets the flag back to false.
    const bool replayable = !context.notReplayable;
    context.Reset();
    --m_RecordingDepth;
    m_IsRecording = m_RecordingDepth != 0;
    // Back to the state outside the recording: an unthreaded client forwards again, and a threaded
    // one encodes unless this thread owns the device.
    m_Encoding = m_RecordingDepth != 0 || (m_Threaded && m_ThreadOwnershipDepth == 0);
    m_CurrentContext = &m_Contexts[m_RecordingDepth];
    m_CurrentStream = &m_CurrentContext->stream;
    // What was recorded takes effect now, in the frame that recorded it.
    list->Call();
    if (!replayable)
    {
        list->Release();
        return false;
    }
    if (outList)
        *outList = list;
    else
        list->Release();
    return true;
}

bool GfxDeviceClient::PresentsAtFrameEnd() const
{
    return m_Threaded || (m_RealDevice && m_RealDevice->PresentsAtFrameEnd());
}

void GfxDeviceClient::BeginFrame()
{
    m_InsideFrame = true;
    if (m_Encoding && m_Threaded)
    {
        // At most one frame ahead: the previous present must have happened.
        if (m_PresentPending && m_Worker)
            m_Worker->WaitForPresent();
        // Clearing the flag makes the next present ask for a signal again, which the following
        // BeginFrame waits for.
        m_PresentPending = false;
    }
    if (m_Encoding)
        WriteCommand(kDeviceCmd_BeginFrame);
    else
        m_RealDevice->BeginFrame();
}

void GfxDeviceClient::EndFrame()
{
    if (!m_InsideFrame)
        return;
    m_InsideFrame = false;
    if (m_Encoding)
        WriteCommand(kDeviceCmd_EndFrame);
    else
        m_RealDevice->EndFrame();
}

// Pairs with the single wait in BeginFrame: only the first present since then asks for a signal.
// With two presents in one frame, the first carries signalPresent 1 and the second 0, while
// presentCount rises for both.
void GfxDeviceClient::WritePresent(bool hasParams)
{
    SetSurfaceLoadState(GetBackBufferColorSurface(), kSurfaceLoadRestoreExpected);
    SetSurfaceLoadState(GetBackBufferDepthSurface(), kSurfaceLoadRestoreExpected);
    if (!m_Encoding)
    {
        m_RealDevice->PresentFrame();
        return;
    }
    const bool wasPending = m_PresentPending;
    m_PresentPending = true;
    ++m_PresentCount;
    GfxCmdPresent present = {};
    present.signalPresent = wasPending ? 0 : 1;
    present.hasParams = hasParams ? 1 : 0;
    present.presentCount = m_PresentCount;
    WriteCommand(kDeviceCmd_PresentFrame);
    Write(present);
    Submit();
}

void GfxDeviceClient::PresentFrame()
{
    WritePresent(false);
}

void GfxDeviceClient::PresentFrameWithParams(const PresentParams*)
{
    // No device here takes present parameters; the present itself still goes.
    WritePresent(false);
}

bool GfxDeviceClient::IsValidState()
{
    return !m_RealDevice || m_RealDevice->IsValidState();
}

// The open frame is closed before ownership is taken and reopened only if the device recovered.
// After a failure the client is therefore outside a frame, and a later EndFrame does nothing.
// m_RealDevice cannot be null past the first check, because IsValidState answers true without a
// device.
bool GfxDeviceClient::HandleInvalidState()
{
    if (IsValidState())
        return true;
    if (m_Renderer == kGfxRendererOpenGLES20 || m_Renderer == kGfxRendererOpenGLESVariant)
        ForEachVBOReleaseBuffers();
    ReloadGraphicsResources(1);
    const bool wasInsideFrame = m_InsideFrame;
    if (wasInsideFrame)
        EndFrame();
    AcquireThreadOwnership();
    const bool recovered = m_RealDevice->HandleInvalidState();
    ReleaseThreadOwnership();
    if (recovered && wasInsideFrame)
        BeginFrame();
    return recovered;
}

void GfxDeviceClient::FinishRendering()
{
    // While this thread owns the device, or without a worker thread, the call is made directly.
    if (!EncodesSynchronously())
    {
        if (m_RealDevice)
            m_RealDevice->FinishRendering();
        return;
    }
    EndSynchronous(BeginSynchronous(kDeviceCmd_FinishRendering));
}

uint32_t GfxDeviceClient::InsertCPUFence()
{
    if (!m_Threaded)
        return 0;
    WriteCommand(kDeviceCmd_InsertCPUFence);
    // Without this the fence could stay invisible to the worker, and a wait on it might not end.
    Submit();
    return ++m_CPUFence;
}

// The number the next InsertCPUFence will return, so work can be tagged before its fence is
// written. Unthreaded, both give 0.
uint32_t GfxDeviceClient::GetNextCPUFence()
{
    return m_Threaded ? m_CPUFence + 1 : 0;
}

void GfxDeviceClient::WaitOnCPUFence(uint32_t fence)
{
    if (!m_Threaded || !m_Worker)
        return;
    // The signed difference survives the counter's wrap. With m_CPUFence at 2, fence 0xFFFFFFFF
    // gives -3 and counts as already inserted, while fence 4 gives 2 and is refused, since waiting
    // for a fence not yet written could block for good.
    if (static_cast<int32_t>(fence - m_CPUFence) > 0)
    {
        NORVO_ERROR("CPU fence is invalid or very old!");
        return;
    }
    m_Worker->WaitForCPUFence(fence);
}

// Calls nest, and only the outermost one moves the device. The worker's reply comes first, so it
// has let go before this thread takes over.
void GfxDeviceClient::AcquireThreadOwnership()
{
    if (!m_Threaded)
        return;
    if (m_ThreadOwnershipDepth++ > 0)
        return;
    WriteSynchronousOnMainRing(kDeviceCmd_AcquireThreadOwnership);
    if (m_RealDevice)
        m_RealDevice->AcquireThreadOwnership();
    RecordRenderThread();
    // From here calls go to the real device directly, except that an open recording must still
    // capture them.
    m_Encoding = m_RecordingDepth != 0;
}

// The reverse order of acquiring: this thread lets go first, then the worker is told to take the
// device back. A call without a matching acquire is ignored.
void GfxDeviceClient::ReleaseThreadOwnership()
{
    if (!m_Threaded || m_ThreadOwnershipDepth == 0)
        return;
    if (--m_ThreadOwnershipDepth > 0)
        return;
    if (m_RealDevice)
        m_RealDevice->ReleaseThreadOwnership();
    m_Encoding = true;
    WriteSynchronousOnMainRing(kDeviceCmd_ReleaseThreadOwnership);
}

// Statistics exist twice, in the client and in the real device. This call and the ones below act
// on both; when encoded, the device's part happens at this point of the command stream.
void GfxDeviceClient::ResetFrameStats()
{
    GfxDevice::ResetFrameStats();
    if (m_Encoding)
        WriteCommand(kDeviceCmd_ResetFrameStats);
    else
        m_RealDevice->ResetFrameStats();
}

void GfxDeviceClient::BeginFrameStats()
{
    SetSurfaceLoadState(GetBackBufferColorSurface(), kSurfaceLoadRestoreExpected);
    SetSurfaceLoadState(GetBackBufferDepthSurface(), kSurfaceLoadRestoreExpected);
    m_FrameStats.BeginFrame();
    // The stall counter is cumulative, so its value at frame start is kept for EndFrameStats to
    // subtract.
    m_WriterStallAtFrameStart = m_CurrentStream->GetWriterStallSeconds();
    if (m_Encoding)
        WriteCommand(kDeviceCmd_BeginFrameStats);
    else
        m_RealDevice->BeginFrameStats();
}

void GfxDeviceClient::EndFrameStats()
{
    m_FrameStats.EndFrame();
    if (m_Encoding)
    {
        // Time spent waiting for ring space is not main-thread work.
        const double waited = m_CurrentStream->GetWriterStallSeconds() - m_WriterStallAtFrameStart;
        // For example, a counter of 2.0 at frame start and 2.5 now takes 0.5 off frameTime.
        m_FrameStats.frameTime -= static_cast<float>(waited);
        WriteCommand(kDeviceCmd_EndFrameStats);
    }
    else
        m_RealDevice->EndFrameStats();
}

void GfxDeviceClient::SaveDrawStats()
{
    GfxDevice::SaveDrawStats();
    if (m_Encoding)
        WriteCommand(kDeviceCmd_SaveDrawStats);
    else
        m_RealDevice->SaveDrawStats();
}

void GfxDeviceClient::RestoreDrawStats()
{
    GfxDevice::RestoreDrawStats();
    if (m_Encoding)
        WriteCommand(kDeviceCmd_RestoreDrawStats);
    else
        m_RealDevice->RestoreDrawStats();
}

// The threaded path does not wait for a reply, so its figures lag by one synchronisation.
// Otherwise they are read straight from the real device, and with no device they stay as they are.
void GfxDeviceClient::SynchronizeStats()
{
    if (m_Threaded && m_Worker)
    {
        // The figures of the previous synchronisation; the command refreshes them.
        m_Worker->GetLastStats(m_FrameStats);
        WriteCommand(kDeviceCmd_SynchronizeStats);
        return;
    }
    if (m_RealDevice)
    {
        GfxDeviceStats::CopyDrawStats(m_FrameStats, m_RealDevice->GetFrameStats());
        m_FrameStats.renderThreadTime = m_RealDevice->GetFrameStats().renderThreadTime;
    }
}
