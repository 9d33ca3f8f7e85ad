#pragma once
// A display list recorded by GfxDeviceClient. Its command bytes are replayed by the worker with the
// stream decoder; the shader property values in them are refreshed at every call: the client writes
// the current values behind the call command and the worker stores them into the bytes before it
// replays them (or, when the client does not encode, the client patches the bytes in place).
//
// Threading: built and called on the client's thread; patched and replayed by the worker, one call
// at a time, in stream order. Destroyed by whichever thread drops the last reference.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/Threaded/GfxDisplayList.h"
#include "Runtime/Shading/DisplayListPatchTable.h"

class CommandStream;
class GfxDeviceClient;
struct DisplayListRecordingContext;

// A byte block with the patch positions that lie in it.
struct DisplayListData
{
    std::vector<uint8_t> bytes;
    DisplayListPatchTable patches;

    // Stores the current value of every patch at its position.
    void ApplyPatches();
    // One group per patch, in patch order, into the stream the client writes.
    void WritePatchValues(CommandStream& stream) const;
    // The same groups, stored at their positions.
    void ReadPatchValues(CommandStream& stream);
};

class ThreadedDisplayList : public GfxDisplayList
{
  public:
    ThreadedDisplayList(GfxDeviceClient& client, const void* data, uint32_t length,
                        const DisplayListRecordingContext& context);

    void Call() override;
    // Worker, on kDeviceCmd_DisplayList_Call.
    void ReadPatchValues(CommandStream& stream) { m_Commands.ReadPatchValues(stream); }

    const std::vector<uint8_t>& GetCommandBytes() const { return m_Commands.bytes; }
    const DisplayListPatchTable& GetPatches() const { return m_Commands.patches; }
    int32_t GetClientFogPosition() const { return m_ClientFogPosition; }

  private:
    // Drops the references to the lists this one calls.
    ~ThreadedDisplayList() override;

    GfxDeviceClient& m_Client;
    DisplayListData m_Commands;
    DisplayListData m_ClientData;
    bool m_ShadersSet;
    uint8_t m_StageFlags[kShaderTypeCount];
    int32_t m_ClientFogPosition;
    // Lists called inside this one: it holds a reference to each while it can still be replayed.
    std::vector<GfxDisplayList*> m_CalledLists;
};
