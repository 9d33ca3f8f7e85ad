#pragma once
// What the client keeps for one level of recording: the stream the commands go to, the positions
// in it that must be refreshed at every replay, and what the recorded commands leave behind (shader
// stages, fog). The client keeps two: the main ring's and the recording buffer's.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Streams/CommandStream.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Shading/DisplayListPatchTable.h"

class GfxDisplayList;

enum : int32_t
{
    kRecordedFogUntouched = -1,
    kRecordedFogDisabled = -2,
};

struct DisplayListRecordingContext
{
    // After every finished recording; the patch arrays keep their memory.
    void Reset();

    CommandStream stream;
    DisplayListPatchTable patches;
    bool notReplayable = false;
    bool shadersSet = false;
    uint8_t stageFlags[kShaderTypeCount] = {};
    // Untouched, disabled, or the byte position of the recorded fog parameters in the stream.
    int32_t fogPosition = kRecordedFogUntouched;
    // Lists called while recording, one reference each, handed to the finished list.
    std::vector<GfxDisplayList*> calledLists;
};
