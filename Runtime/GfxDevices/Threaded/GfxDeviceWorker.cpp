#include "Runtime/GfxDevices/Threaded/GfxDeviceWorker.h"

#include <atomic>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/GfxDevices/GfxDeviceCreation.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandPayloads.h"
#include "Runtime/GfxDevices/Threaded/ThreadedBulkData.h"
#include "Runtime/GfxDevices/Threaded/ThreadedDisplayList.h"

GfxDeviceWorker::GfxDeviceWorker(int playbackCapacity, CommandStream* mainStream)
    : m_PlaybackDepth(0), m_PlaybackCapacity(playbackCapacity), m_Thread(nullptr), m_CurrentStream(mainStream),
      m_MainStream(mainStream), m_CompletedFences(0), m_LastPresentCount(0), m_OwnsDevice(true), m_Quit(false),
      m_Failed(false), m_LastCommand(0), m_Device(nullptr)
{
    m_PlaybackViews.resize(playbackCapacity);
    for (CommandStream*& view : m_PlaybackViews)
        view = new CommandStream();
    m_CalledLists.assign(playbackCapacity, nullptr);
    m_Stats.ZeroFrameValues();
}

GfxDeviceWorker::~GfxDeviceWorker()
{
    const bool threaded = m_Thread != nullptr;
    if (m_Thread)
    {
        // The client has sent Quit (or the worker stopped by itself), so the join returns.
        m_Thread->WaitForExit(true);
        delete m_Thread;
        m_Thread = nullptr;
    }
    if (m_Device)
    {
        // The thread let go of the context when it ended; the device's objects are deleted with it.
        if (threaded)
            m_Device->AcquireThreadOwnership();
        RecordRenderThread();
        DestroyRealGfxDevice();
        m_Device = nullptr;
    }
    for (ThreadedDisplayList* list : m_CalledLists)
        if (list)
            list->Release();
    for (CommandStream* view : m_PlaybackViews)
        delete view;
}

GfxThreadableDevice* GfxDeviceWorker::Startup(int renderer, bool threaded)
{
    GfxThreadableDevice* device = CreateRealGfxDevice(renderer, false);
    if (!device)
        return nullptr;
    m_Device = device;
    SetRealGfxDevice(device);
    if (threaded)
    {
        m_Thread = new Thread();
        m_Thread->SetName("NorvoGfxDeviceWorker");
        m_Device->ReleaseThreadOwnership();
        m_Thread->Run(RunThread, this);
        m_Thread->SetPriority(kNormalPriority);
    }
    return device;
}

void* GfxDeviceWorker::RunThread(void* data)
{
    GfxDeviceWorker& worker = *static_cast<GfxDeviceWorker*>(data);
    worker.m_Device->AcquireThreadOwnership();
    RecordRenderThread();
    worker.m_Device->OnDeviceCreated(true);
    while (!worker.m_Quit)
        if (!worker.RunCommand(*worker.m_CurrentStream))
            break;
    // The thread ends here: the context must not stay bound to it, or the thread that destroys the
    // real device could not take it.
    if (worker.m_OwnsDevice)
        worker.m_Device->ReleaseThreadOwnership();
    return nullptr;
}

void GfxDeviceWorker::Fail(int32_t command)
{
    NORVO_ERROR(Format("Gfx command not handled: %d (Last command: %d)", command, m_LastCommand));
    // What follows cannot be decoded: stop for good, and let every wait of the client return.
    NORVO_ERROR("Fatal: the render worker lost step with its command stream and stops");
    m_Quit = true;
    m_Failed.store(true, std::memory_order_release);
    m_ReplySignal.Break();
    m_PresentSignal.Break();
}

const void* GfxDeviceWorker::ReadBulk(CommandStream& stream, uint32_t length)
{
    return ReadBulkData(stream, length, IsReplaying(), m_Scratch);
}

const void* GfxDeviceWorker::ReadStreamed(CommandStream& stream, uint32_t length)
{
    return ReadStreamedData(stream, length, m_Scratch);
}

void GfxDeviceWorker::WaitForCPUFence(uint32_t fence)
{
    while (static_cast<int32_t>(fence - GetCompletedFences()) > 0 && !IsFailed())
        Thread::Sleep(0.001);
}

void GfxDeviceWorker::GetLastStats(GfxDeviceStats& out)
{
    std::lock_guard<std::mutex> lock(m_StatsLock);
    GfxDeviceStats::CopyDrawStats(out, m_Stats);
    out.renderThreadTime = m_Stats.renderThreadTime;
}

void GfxDeviceWorker::EnterDisplayList(ThreadedDisplayList* list)
{
    m_CalledLists[m_PlaybackDepth] = list;
    CommandStream& view = *m_PlaybackViews[m_PlaybackDepth];
    const std::vector<uint8_t>& bytes = list->GetCommandBytes();
    view.CreateReadOnly(bytes.data(), static_cast<uint32_t>(bytes.size()));
    m_CurrentStream = &view;
    ++m_PlaybackDepth;
}

void GfxDeviceWorker::LeaveDisplayList()
{
    if (m_PlaybackDepth == 0)
        return;
    --m_PlaybackDepth;
    ThreadedDisplayList* list = m_CalledLists[m_PlaybackDepth];
    m_CalledLists[m_PlaybackDepth] = nullptr;
    m_CurrentStream = m_PlaybackDepth == 0 ? m_MainStream : m_PlaybackViews[m_PlaybackDepth - 1];
    if (list)
        list->Release();
}

void GfxDeviceWorker::CallDisplayList(ThreadedDisplayList* list)
{
    if (m_PlaybackDepth >= m_PlaybackCapacity)
    {
        NORVO_ERROR(Format("Display lists nest deeper than %d; the call is skipped", m_PlaybackCapacity));
        return;
    }
    list->AddRef();
    const int outer = m_PlaybackDepth;
    EnterDisplayList(list);
    while (m_PlaybackDepth > outer)
        if (!RunCommand(*m_CurrentStream))
            break;
    // A list that broke off leaves its levels behind; unwind them so the references go.
    while (m_PlaybackDepth > outer)
        LeaveDisplayList();
}

bool GfxDeviceWorker::RunCommand(CommandStream& stream)
{
    if (IsFailed())
        return false;
    int32_t command = 0;
    if (!stream.ReadValueType(command, 4))
    {
        Fail(command);
        return false;
    }
    bool handled = true;
    switch (command)
    {
    case kDeviceCmd_DisplayList_Call:
    {
        ThreadedDisplayList* list = ReadGroup<ThreadedDisplayList*>(stream);
        if (!list)
        {
            Fail(command);
            return false;
        }
        list->ReadPatchValues(stream);
        // From the main ring the reference is the one the writer took; inside a list the
        // recording owns its reference, so the replay takes one of its own.
        if (IsReplaying())
            list->AddRef();
        if (m_PlaybackDepth >= m_PlaybackCapacity)
        {
            NORVO_ERROR(Format("Display lists nest deeper than %d; the call is skipped", m_PlaybackCapacity));
            list->Release();
            break;
        }
        EnterDisplayList(list);
        break;
    }
    case kDeviceCmd_DisplayList_End:
        LeaveDisplayList();
        break;
    default:
        handled = RunStateCommand(stream, command) || RunTextureCommand(stream, command) ||
                  RunFrameCommand(stream, command) || RunBufferCommand(stream, command) ||
                  RunComputeCommand(stream, command) || RunSkinningCommand(stream, command);
        break;
    }
    if (!handled)
    {
        Fail(command);
        return false;
    }
    // Release after each command, so the writer may reuse the space at once; the fence command
    // releases before it moves the counter.
    stream.ReleaseReadData();
    m_LastCommand = command;
    return true;
}
