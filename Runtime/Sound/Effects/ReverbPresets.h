#pragma once
// The 27 built-in reverb presets the reverb zone and the reverb filter share: 0 switches the reverb
// off, 1 is the default room, and 27 or above means the component's own settings.
#include "Platform/SoundKit/SoundKitTypes.h"

const int kReverbPresetCount = 27;
const int kUserReverbPreset = 27;

// True for 0..26, the presets with a row.
bool IsTableReverbPreset(int preset);
// The row of a table preset (IsTableReverbPreset); row 0 for any other index.
const SoundKit::ReverbProperties& GetReverbPreset(int preset);
// A negative index has no row: it is kept as the user preset.
int ValidReverbPreset(int preset);
