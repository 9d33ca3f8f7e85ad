#pragma once
// The platform's system sounds. This machine has no vibration motor: a played sound is counted, so
// tests can see that the vibration sound was asked for. Any thread.
#include <cstdint>

const uint32_t kSystemSoundVibrate = 4095;

void PlaySystemSound(uint32_t soundId);
int GetSystemSoundPlayCount(uint32_t soundId);
void ResetSystemSounds();
