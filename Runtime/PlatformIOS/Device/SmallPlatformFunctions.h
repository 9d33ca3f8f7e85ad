#pragma once
// Small system functions of the engine's iOS layer: opening a URL, the MD5 digest, the operating
// system's description, the processor's name and the physical memory. Main thread.
#include <cstddef>
#include <cstdint>
#include <string>

// The system opens the URL; here it is logged (the player never starts a program for it).
void OpenURL(const char* url);
// Always true.
bool ComputeMD5(const void* data, size_t length, uint8_t digest[16]);
// "<system name> <system version>".
std::string GetOperatingSystemDescription();
// The processor architecture's name; "UNKNOWN" when there is none.
std::string GetProcessorTypeName();
