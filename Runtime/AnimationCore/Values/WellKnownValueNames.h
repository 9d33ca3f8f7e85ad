#pragma once
// The names the core knows in advance, each with its id (the standard CRC-32 of the name, as every name
// and path hash of the animation system). The table is a compile-time constant: nothing to build at
// start-up, safe to read from any thread. The index of an entry is part of the interface.
#include <cstdint>

namespace kinemo
{
struct WellKnownValueName
{
    uint32_t id;
    const char* name;
};

constexpr uint32_t kWellKnownValueNameCount = 103;
// The entry the animation set looks up for a clip's gravity weight.
constexpr uint32_t kGravityWeightValueName = 43;

// kWellKnownValueNameCount entries.
const WellKnownValueName* GetWellKnownValueNames();
// index below kWellKnownValueNameCount (the caller guarantees it).
uint32_t GetWellKnownValueId(uint32_t index);
} // namespace kinemo
