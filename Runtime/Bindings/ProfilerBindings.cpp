// The native side of NorvoEngine.Profiler: this player has no profiler, only the memory manager's totals.
#include <cstdint>
#include <limits>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
// The managed counters are 32-bit: above 4 GiB they stay at their top instead of wrapping.
uint32_t SaturatedBytes(size_t bytes)
{
    // The comparison is made in size_t, before anything is narrowed: 5 GiB (5368709120) is
    // answered as 4294967295, where a bare cast would wrap to 1073741824. Where size_t is itself
    // 32 bits wide, no value exceeds the top and each passes through unchanged.
    const size_t top = std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(bytes < top ? bytes : top);
}

// Shared by the setters, the calls that try to switch something on or name a log file. The getters
// and the sample calls do not come through here.
void ReportNoProfiler()
{
    NORVO_ERROR("Profiler is not supported in this build");
}

// Answers get_supported, get_enableBinaryLog and get_enabled alike, so a script that sets enabled
// to true still reads false afterwards.
MonoBoolean Profiler_get_false()
{
    return false;
}

void* Profiler_get_logFile()
{
    return nullptr;
}

void Profiler_set_logFile(void*)
{
    ReportNoProfiler();
}

// The argument is ignored, so setting false logs the same error as setting true.
void Profiler_set_flag(MonoBoolean)
{
    ReportNoProfiler();
}

// Silent, unlike the setters: sample markers left in script code run without filling the log.
void Profiler_NoEffect(void*) {}
void Profiler_BeginSample(void*, void*) {}
void Profiler_EndSample() {}

// One function serves the three parameterless counters that have no figure here: get_usedHeapSize,
// GetMonoHeapSize and GetMonoUsedSize.
uint32_t Profiler_Zero()
{
    return 0;
}

int Profiler_GetRuntimeMemorySize(void*)
{
    return 0;
}

// Asks the memory manager anew on each call, so two calls can differ. The two functions below work
// the same way.
uint32_t Profiler_GetTotalAllocatedMemory()
{
    return SaturatedBytes(GetMemoryManager().GetTotalAllocatedMemory());
}

uint32_t Profiler_GetTotalUnusedReservedMemory()
{
    return SaturatedBytes(GetMemoryManager().GetTotalUnusedReservedMemory());
}

uint32_t Profiler_GetTotalReservedMemory()
{
    return SaturatedBytes(GetMemoryManager().GetTotalReservedMemory());
}

// Mono finds the native function by this string, so each name must match the managed class and
// method exactly. Several names may share one function as long as the parameters and the return
// type agree.
const InternalCall kProfilerCalls[] = {
    {"NorvoEngine.Profiler::get_supported", NORVO_BINDING(Profiler_get_false)},
    {"NorvoEngine.Profiler::get_logFile", NORVO_BINDING(Profiler_get_logFile)},
    {"NorvoEngine.Profiler::set_logFile", NORVO_BINDING(Profiler_set_logFile)},
    {"NorvoEngine.Profiler::get_enableBinaryLog", NORVO_BINDING(Profiler_get_false)},
    {"NorvoEngine.Profiler::set_enableBinaryLog", NORVO_BINDING(Profiler_set_flag)},
    {"NorvoEngine.Profiler::get_enabled", NORVO_BINDING(Profiler_get_false)},
    {"NorvoEngine.Profiler::set_enabled", NORVO_BINDING(Profiler_set_flag)},
    {"NorvoEngine.Profiler::AddFramesFromFile", NORVO_BINDING(Profiler_NoEffect)},
    {"NorvoEngine.Profiler::BeginSample", NORVO_BINDING(Profiler_BeginSample)},
    {"NorvoEngine.Profiler::BeginSampleOnly", NORVO_BINDING(Profiler_NoEffect)},
    {"NorvoEngine.Profiler::EndSample", NORVO_BINDING(Profiler_EndSample)},
    {"NorvoEngine.Profiler::get_usedHeapSize", NORVO_BINDING(Profiler_Zero)},
    {"NorvoEngine.Profiler::GetRuntimeMemorySize", NORVO_BINDING(Profiler_GetRuntimeMemorySize)},
    {"NorvoEngine.Profiler::GetMonoHeapSize", NORVO_BINDING(Profiler_Zero)},
    {"NorvoEngine.Profiler::GetMonoUsedSize", NORVO_BINDING(Profiler_Zero)},
    {"NorvoEngine.Profiler::GetTotalAllocatedMemory", NORVO_BINDING(Profiler_GetTotalAllocatedMemory)},
    {"NorvoEngine.Profiler::GetTotalUnusedReservedMemory", NORVO_BINDING(Profiler_GetTotalUnusedReservedMemory)},
    {"NorvoEngine.Profiler::GetTotalReservedMemory", NORVO_BINDING(Profiler_GetTotalReservedMemory)},
};
} // namespace

void RegisterProfilerBindings()
{
    RegisterInternalCalls(kProfilerCalls);
}
