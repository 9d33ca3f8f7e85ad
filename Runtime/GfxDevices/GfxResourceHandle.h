#pragma once
// Names a device resource held by an engine object across loads: a slot and the generation the
// slot had when the resource was added. A freed slot's next resource gets a new generation, so an
// old handle is recognised as stale instead of reaching whatever lives there now.
#include <cstdint>

struct GfxResourceHandle
{
    uint32_t index = 0;
    uint32_t generation = 0; // 0: no resource

    bool IsNull() const { return generation == 0; }
    bool operator==(const GfxResourceHandle& other) const
    {
        return index == other.index && generation == other.generation;
    }
    bool operator!=(const GfxResourceHandle& other) const { return !(*this == other); }
};
