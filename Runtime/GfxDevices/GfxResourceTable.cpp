/*
 * Hands out slot-and-generation handles for untyped resource pointers and checks them on every
 * use. Add takes a free slot or appends one and advances its generation; Get and Remove both go
 * through FindLive, which rejects outdated handles. For example, slot 0 first yields generation 1,
 * and after a Remove the next Add yields generation 2, so the old handle no longer matches.
 */
#include "Runtime/GfxDevices/GfxResourceTable.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

GfxResourceTable::GfxResourceTable(const char* kindName) : m_KindName(kindName) {}

GfxResourceHandle GfxResourceTable::Add(void* resource)
{
    uint32_t index;
    if (!m_FreeSlots.empty())
    {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    }
    else
    {
        index = (uint32_t)m_Slots.size();
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    // Generation 0 is the null handle; skip it when the counter wraps.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.resource = resource;
    slot.live = true;
    ++m_LiveCount;
    GfxResourceHandle handle;
    handle.index = index;
    handle.generation = slot.generation;
    return handle;
}

const GfxResourceTable::Slot* GfxResourceTable::FindLive(GfxResourceHandle handle, const char* operation) const
{
    // A null handle is an ordinary "no resource" and fails without a message.
    if (handle.IsNull())
        return nullptr;
    if (handle.index < m_Slots.size())
    {
        const Slot& slot = m_Slots[handle.index];
        // Both tests are needed: a freed slot keeps its last generation until it is reused, so the
        // generation alone would still match a removed handle.
        if (slot.live && slot.generation == handle.generation)
            return &slot;
    }
    NORVO_ERROR(Format("%s a stale graphics %s handle (slot %u, generation %u)", operation, m_KindName, handle.index,
                       handle.generation));
    return nullptr;
}

void* GfxResourceTable::Get(GfxResourceHandle handle) const
{
    const Slot* slot = FindLive(handle, "Using");
    return slot ? slot->resource : nullptr;
}

bool GfxResourceTable::Remove(GfxResourceHandle handle)
{
    if (!FindLive(handle, "Releasing"))
        return false;
    // FindLive has already proved the index in range; the slot is fetched again because FindLive
    // returns it as const.
    Slot& slot = m_Slots[handle.index];
    slot.resource = nullptr;
    slot.live = false;
    m_FreeSlots.push_back(handle.index);
    --m_LiveCount;
    return true;
}

void GfxResourceTable::ReportLive() const
{
    if (m_LiveCount != 0)
        NORVO_ERROR(Format("%u graphics %s resource(s) still alive at device shutdown", m_LiveCount, m_KindName));
}
