#pragma once
// The two managed float arrays that feed script callbacks without allocating on the mixer thread:
// the reader array (4096 elements, for clip PCM readers) and the filter array (the mixer's block
// length x its widest channel count, for "OnAudioFilterRead"). Each is pinned by a GC handle; before
// a call its visible length is set to that call's element count, never above its capacity. Created
// and destroyed on the main thread while no callback runs; only the one mixer thread uses them, so
// they are never shared by two callbacks at once.
#include <cstddef>
#include <cstdint>

struct ScriptingArray;

struct ScriptBuffers
{
    static const size_t kReaderCapacity = 4096;

    ScriptingArray* reader = nullptr;
    uint32_t readerHandle = 0;
    ScriptingArray* filter = nullptr;
    uint32_t filterHandle = 0;
    size_t filterCapacity = 0;
};

// Null without a scripting runtime (no managed callback can run then).
ScriptBuffers* CreateScriptBuffers(size_t filterCapacity);
void DestroyScriptBuffers(ScriptBuffers* buffers);
// Sets what managed code sees as the array's length; false (nothing changed) above `capacity`.
bool SetScriptArrayLength(ScriptingArray* array, size_t capacity, size_t length);
float* GetScriptArrayFloats(ScriptingArray* array);

// The pair the mixer thread may use; set by the audio manager.
void PublishScriptBuffers(ScriptBuffers* buffers);
ScriptBuffers* GetPublishedScriptBuffersForMixer();
