#pragma once
// Performs a GfxDeviceClient's commands on the real device. Threaded, it runs its own thread,
// "NorvoGfxDeviceWorker", which decodes the client's main ring until the client sends Quit;
// unthreaded it has no thread and decodes only display lists, on the calling thread.
//
//     GfxDeviceWorker worker(4, &ring);
//     GfxThreadableDevice* real = worker.Startup(kGfxRendererOpenGLES30, true);
//     ... the client writes commands into the ring, the last one Quit ...
//
// Threading: the worker thread is the only reader of the ring and the only caller of the real
// device while it owns the API context. The client thread reaches the worker only through the
// stream, the reply and present signals, the completed-fence counter and the statistics copy.
// Owned by the client; the destructor joins the thread and destroys the real device.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Runtime/Foundation/Streams/CommandStream.h"
#include "Runtime/GfxDevices/GfxDeviceStats.h"
#include "Runtime/GfxDevices/Threaded/GfxWorkerSignal.h"

class GfxThreadableDevice;
class Thread;
class ThreadedDisplayList;

class GfxDeviceWorker
{
  public:
    GfxDeviceWorker(int playbackCapacity, CommandStream* mainStream);
    ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // Creates the real device for the renderer and, when threaded, starts the thread, which takes
    // over the API context. Null when the renderer yields no device.
    GfxThreadableDevice* Startup(int renderer, bool threaded);

    // Decodes and performs one command. False when the stream held no command or lost step with
    // the writer; the worker has then stopped for good (IsFailed).
    bool RunCommand(CommandStream& stream);
    // Replays a list at once on the calling thread (unthreaded client).
    void CallDisplayList(ThreadedDisplayList* list);

    void SignalReply() { m_ReplySignal.Signal(); }
    // False when the worker stopped and will not answer.
    bool WaitForReply() { return m_ReplySignal.Wait(); }
    void SignalPresent() { m_PresentSignal.Signal(); }
    bool WaitForPresent() { return m_PresentSignal.Wait(); }
    // Polls every millisecond until the worker has performed the fence (or stopped).
    void WaitForCPUFence(uint32_t fence);
    uint32_t GetCompletedFences() const { return m_CompletedFences.load(std::memory_order_acquire); }
    // Draw counters and render-thread time of the last synchronisation.
    void GetLastStats(GfxDeviceStats& out);

    bool IsFailed() const { return m_Failed.load(std::memory_order_acquire); }
    bool IsThreaded() const { return m_Thread != nullptr; }
    bool OwnsDevice() const { return m_OwnsDevice; }
    int GetPlaybackDepth() const { return m_PlaybackDepth; }
    int GetLastPresentCount() const { return m_LastPresentCount.load(std::memory_order_acquire); }
    GfxThreadableDevice* GetRealDevice() const { return m_Device; }

  private:
    static void* RunThread(void* worker);
    void Fail(int32_t command);
    bool IsReplaying() const { return m_PlaybackDepth > 0; }
    const void* ReadBulk(CommandStream& stream, uint32_t length);
    const void* ReadStreamed(CommandStream& stream, uint32_t length);
    void EnterDisplayList(ThreadedDisplayList* list);
    void LeaveDisplayList();

    // The command handlers, by area; each reads its groups in the writer's order.
    bool RunStateCommand(CommandStream& stream, int32_t command);
    bool RunTextureCommand(CommandStream& stream, int32_t command);
    bool RunFrameCommand(CommandStream& stream, int32_t command);
    bool RunBufferCommand(CommandStream& stream, int32_t command);
    bool RunComputeCommand(CommandStream& stream, int32_t command);
    bool RunSkinningCommand(CommandStream& stream, int32_t command);

    int m_PlaybackDepth;
    int m_PlaybackCapacity;
    Thread* m_Thread;
    CommandStream* m_CurrentStream;
    CommandStream* m_MainStream;
    std::vector<CommandStream*> m_PlaybackViews;
    std::vector<ThreadedDisplayList*> m_CalledLists;
    std::vector<uint8_t> m_Scratch;
    double m_ReaderStallAtFrameStart = 0;
    GfxWorkerSignal m_PresentSignal;
    GfxWorkerSignal m_ReplySignal;
    std::atomic<uint32_t> m_CompletedFences;
    std::atomic<int32_t> m_LastPresentCount;
    std::mutex m_StatsLock;
    GfxDeviceStats m_Stats;
    bool m_OwnsDevice;
    bool m_Quit;
    std::atomic<bool> m_Failed;
    int32_t m_LastCommand;
    GfxThreadableDevice* m_Device;
};
