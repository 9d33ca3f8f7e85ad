#pragma once
// The names of the 134 muscle curve slots and their CRC-32 ids. InitMuscleCurveNames builds both tables
// once (the animator's class initialisation calls it) before any reader; afterwards they are read-only.
#include <cstdint>

namespace kinemo
{
struct MuscleCurveId
{
    int32_t slot;
    uint32_t hash;
};

void InitMuscleCurveNames();
// slot 0-133; empty until InitMuscleCurveNames ran.
const char* MuscleCurveName(int32_t slot);
// kMuscleCurveSlotCount pairs sorted by ascending hash.
const MuscleCurveId* MuscleCurveIds();
// The slot whose name has the CRC-32 `hash`, or -1.
int32_t FindMuscleCurveSlot(uint32_t hash);
} // namespace kinemo
