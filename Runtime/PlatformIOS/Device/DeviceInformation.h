#pragma once
// What the engine knows of the device: the hardware model, the engine's device-generation number
// derived from it, the screen density, the rendering resolution the "targetResolution" setting asks
// for, the identifiers, the device and system names and the system language. Each answer is worked
// out on first request and kept for the process (except where noted), from the platform's device
// profile (Platform/DeviceKit). Strings stay owned by the cache; a missing answer is null.
// Main thread.
#include <cstdint>

const char* GetDeviceModel();
// 0 when the model is not a known device; then worked out again on every call.
int32_t QueryDeviceGeneration();
// Dots per inch of the generation's screen. A model outside the device table answers the main
// window's density when the platform knows it, else -1 (and keeps nothing).
float GetDeviceDPI();
void QueryTargetResolution(int32_t* width, int32_t* height);

const char* GetDeviceUniqueIdentifier();
const char* GetVendorIdentifier();
// No advertising framework on this platform: null, and tracking off.
const char* GetAdvertisingIdentifier();
bool IsAdvertisingTrackingEnabled();

const char* GetDeviceName();
const char* GetSystemName();
const char* GetSystemVersion();
// The engine's language number of the first preferred language; 40 when none matches. Kept from the
// first call, so a language change while the program runs is not seen.
int32_t GetSystemLanguage();

// The tables behind the answers above.
int32_t DeviceGenerationOfModel(const char* model);
float DeviceDPIOfGeneration(int32_t generation); // -1 outside the table
int32_t SystemLanguageOfCode(const char* languageCode);
// The size for a "targetResolution" value on a generation with the main display's size.
void TargetResolutionFor(int32_t setting, int32_t generation, int32_t screenWidth, int32_t screenHeight, int32_t* width,
                         int32_t* height);

// Forgets every kept answer, so the next request reads the device profile again.
void ResetDeviceInformation();
