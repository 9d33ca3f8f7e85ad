/*
 * Returns a recording context to its starting state so that the next recording can reuse it.
 */
#include "Runtime/GfxDevices/Threaded/DisplayListRecordingContext.h"

#include <cstring>

void DisplayListRecordingContext::Reset()
{
    notReplayable = false;
    shadersSet = false;
    std::memset(stageFlags, 0, sizeof(stageFlags));
    // Zero would not do here, because it is a valid byte position in the stream.
    fogPosition = kRecordedFogUntouched;
    stream.ResetGrowable();
    patches.floats.clear();
    patches.vectors.clear();
    patches.matrices.clear();
    patches.buffers.clear();
    patches.textures.clear();
    calledLists.clear();
}
