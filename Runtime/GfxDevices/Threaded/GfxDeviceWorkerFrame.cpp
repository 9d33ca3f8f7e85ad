// The worker's frame, synchronisation, statistics, immediate-mode and read-back commands.
#include <atomic>
#include <string>

#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandPayloads.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceWorker.h"

// Turns the frame, statistics, immediate-mode, program-creation and read-back commands into calls
// on the real device. Each case takes its payload from the stream in the writer's order, makes the
// call and returns true; a command of another area returns false with nothing read. Commands whose
// result the client waits for carry pointers into client memory: the worker writes through them
// and then calls SignalReply, so that memory must live until the reply. Fences, statistics and the
// present count reach the client through members shared between the two threads instead.
bool GfxDeviceWorker::RunFrameCommand(CommandStream& stream, int32_t command)
{
    GfxThreadableDevice& device = *m_Device;
    switch (command)
    {
    case kDeviceCmd_BeginFrame:
        device.BeginFrame();
        return true;
    case kDeviceCmd_EndFrame:
        device.EndFrame();
        return true;
    case kDeviceCmd_PresentFrame:
    {
        GfxCmdPresent present = ReadGroup<GfxCmdPresent>(stream);
        device.PresentFrame();
        if (present.signalPresent)
            SignalPresent();
        m_LastPresentCount.store(present.presentCount, std::memory_order_release);
        return true;
    }
    case kDeviceCmd_FinishRendering:
        device.FinishRendering();
        SignalReply();
        return true;
    case kDeviceCmd_HandleInvalidState:
    {
        // The payload is the address of the client's own bool. The result is stored before the
        // signal, so a client returning from WaitForReply finds it there.
        bool* reply = ReadGroup<bool*>(stream);
        *reply = device.HandleInvalidState();
        SignalReply();
        return true;
    }
    case kDeviceCmd_InsertCPUFence:
        // Everything before the fence is done with when the client sees the counter move.
        stream.ReleaseReadData();
        // One step per fence, so the counter tells how many fences have been performed. The
        // increment pairs with the acquire load in GetCompletedFences: a client that sees the new
        // value also sees the effects of the work before the fence.
        m_CompletedFences.fetch_add(1, std::memory_order_acq_rel);
        return true;
    case kDeviceCmd_Quit:
        m_Quit = true;
        SignalReply();
        return true;
    // Named from the client's side: the client wants the context, so the worker gives it up. The
    // reply comes last, since the client may use the device only once the worker has let go.
    case kDeviceCmd_AcquireThreadOwnership:
        device.ReleaseThreadOwnership();
        m_OwnsDevice = false;
        SignalReply();
        return true;
    // The way back: the worker takes the context again and answers only when it holds it.
    case kDeviceCmd_ReleaseThreadOwnership:
        device.AcquireThreadOwnership();
        RecordRenderThread();
        m_OwnsDevice = true;
        SignalReply();
        return true;
    case kDeviceCmd_CreateGpuProgram:
    {
        // Source and output are read and written in the client's memory, not carried in the
        // stream.
        const std::string* source = ReadGroup<const std::string*>(stream);
        CreateGpuProgramOutput* output = ReadGroup<CreateGpuProgramOutput*>(stream);
        GpuProgram** reply = ReadGroup<GpuProgram**>(stream);
        const std::string text = *source;
        *reply = device.CreateGpuProgram(text, *output);
        SignalReply();
        return true;
    }
    case kDeviceCmd_CreateShaderParameters:
    {
        // There is no result to return; the reply tells the client that the device is through with
        // the program.
        ShaderKit::SubProgram* program = ReadGroup<ShaderKit::SubProgram*>(stream);
        const int32_t fogMode = ReadGroup<int32_t>(stream);
        device.CreateShaderParameters(program, fogMode);
        SignalReply();
        return true;
    }
    case kDeviceCmd_ResetFrameStats:
        device.ResetFrameStats();
        return true;
    case kDeviceCmd_BeginFrameStats:
        device.BeginFrameStats();
        // The stall time is a running total, so its value here is the base that EndFrameStats
        // subtracts.
        m_ReaderStallAtFrameStart = stream.GetReaderStallSeconds();
        return true;
    case kDeviceCmd_EndFrameStats:
    {
        device.EndFrameStats();
        // Time spent waiting for commands is not render time.
        GfxDeviceStats& stats = device.GetFrameStats();
        // If the stall total went from 2.000 to 2.005 seconds during a frameTime of 0.016, 0.011
        // is added to renderThreadTime.
        const double waited = stream.GetReaderStallSeconds() - m_ReaderStallAtFrameStart;
        stats.renderThreadTime += stats.frameTime - static_cast<float>(waited);
        return true;
    }
    case kDeviceCmd_SaveDrawStats:
        device.SaveDrawStats();
        return true;
    case kDeviceCmd_RestoreDrawStats:
        device.RestoreDrawStats();
        return true;
    case kDeviceCmd_SynchronizeStats:
    {
        // m_Stats is shared with the client thread; the lock covers the whole copy, so no reader
        // gets a mix of two frames.
        std::lock_guard<std::mutex> lock(m_StatsLock);
        device.SynchronizeStats();
        m_Stats = device.GetFrameStats();
        return true;
    }
    case kDeviceCmd_ImmediateVertex:
    {
        GfxCmdVertex3 v = ReadGroup<GfxCmdVertex3>(stream);
        device.ImmediateVertex(v.x, v.y, v.z);
        return true;
    }
    case kDeviceCmd_ImmediateNormal:
    {
        GfxCmdVertex3 v = ReadGroup<GfxCmdVertex3>(stream);
        device.ImmediateNormal(v.x, v.y, v.z);
        return true;
    }
    case kDeviceCmd_ImmediateColor:
    {
        GfxCmdColor4 c = ReadGroup<GfxCmdColor4>(stream);
        device.ImmediateColor(c.r, c.g, c.b, c.a);
        return true;
    }
    case kDeviceCmd_ImmediateTexCoordAll:
    {
        GfxCmdVertex3 v = ReadGroup<GfxCmdVertex3>(stream);
        device.ImmediateTexCoordAll(v.x, v.y, v.z);
        return true;
    }
    case kDeviceCmd_ImmediateTexCoord:
    {
        GfxCmdTexCoord t = ReadGroup<GfxCmdTexCoord>(stream);
        device.ImmediateTexCoord(t.unit, t.x, t.y, t.z);
        return true;
    }
    case kDeviceCmd_ImmediateBegin:
        device.ImmediateBegin(static_cast<GfxPrimitiveType>(ReadGroup<int32_t>(stream)));
        return true;
    case kDeviceCmd_ImmediateEnd:
        device.ImmediateEnd();
        return true;
    case kDeviceCmd_CaptureScreenshot:
    {
        // The pixels go straight to the client's destination, which must stay valid until the
        // reply.
        GfxCmdScreenshot c = ReadGroup<GfxCmdScreenshot>(stream);
        *c.reply = device.CaptureScreenshot(c.x, c.y, c.width, c.height, c.destination);
        SignalReply();
        return true;
    }
    case kDeviceCmd_ReadbackImage:
    {
        GfxCmdReadbackImage c = ReadGroup<GfxCmdReadbackImage>(stream);
        *c.reply = device.ReadbackImage(*c.image, c.x, c.y, c.width, c.height, c.destX, c.destY);
        SignalReply();
        return true;
    }
    case kDeviceCmd_IssuePluginEvent:
        device.IssuePluginEvent(ReadGroup<int32_t>(stream));
        return true;
    case kDeviceCmd_SetStereoTarget:
        device.SetStereoTarget(ReadGroup<int32_t>(stream));
        return true;
    default:
        return false;
    }
}
