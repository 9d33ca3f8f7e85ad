#pragma once
// Small device questions the engine asks by function: processors, the system-version range, whether
// the device is an iPhone, the idle timer and vibration. Main thread.
#include <cstdint>

int32_t QueryCPUCount();
// The system version compares not lower than `minimum` and lower than `maximum`, part by numeric
// part ("10.0" is above "8.0").
bool IsOSVersionInRange(const char* minimum, const char* maximum);
// -1, 0 or 1 as `a` compares below, equal to or above `b`; missing parts count as 0.
int CompareVersionTexts(const char* a, const char* b);
// The hardware model begins with "iPhone"; kept from the first call.
bool IsIPhoneDevice();
int32_t GetIOSDeviceGeneration();
bool GetScreenCanDarken();
void SetScreenCanDarken(bool canDarken);
// Plays the vibration sound.
void Vibrate();

void ResetDeviceQueries();
