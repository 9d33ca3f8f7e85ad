#pragma once
// The handles of one kind of device resource (textures, buffers, programs). The table only names
// resources; whoever adds one keeps owning it and removes it before destroying it. A stale or
// unknown handle answers null with one error per use. Not thread-safe: used from the thread that
// drives the device.
//
//   GfxResourceHandle h = table.Add(buffer);
//   VBO* vbo = static_cast<VBO*>(table.Get(h)); // null and an error once h is stale
//   table.Remove(h);
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevices/GfxResourceHandle.h"

class GfxResourceTable
{
  public:
    // kindName names the resources in messages ("texture", "buffer", "program").
    explicit GfxResourceTable(const char* kindName);

    GfxResourceHandle Add(void* resource);
    void* Get(GfxResourceHandle handle) const;
    // False (and an error) for a stale or unknown handle.
    bool Remove(GfxResourceHandle handle);

    uint32_t GetLiveCount() const { return m_LiveCount; }
    // Logs one error naming the count when resources are still alive; the device calls it at
    // shutdown.
    void ReportLive() const;

  private:
    struct Slot
    {
        void* resource = nullptr;
        uint32_t generation = 0; // of the resource in the slot, or of the last one when free
        bool live = false;
    };
    const Slot* FindLive(GfxResourceHandle handle, const char* operation) const;

    const char* m_KindName;
    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_FreeSlots;
    uint32_t m_LiveCount = 0;
};
