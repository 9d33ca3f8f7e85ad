#pragma once
// Small services the engine and the shell take from the platform: network reachability, the camera
// and microphone authorisation, the system font folders and the check of platform text. Main
// thread, except that a capture request is answered on a thread of the platform's choice.
#include <cstdint>
#include <string>

// 0 not reachable, 1 through the carrier's data network, 2 through the local network.
int32_t GetInternetReachability();
int32_t ReachabilityFromFlags(bool flagsRead, uint32_t flags);

// kind 1 the camera, 2 the microphone. 0 not asked yet, 1 allowed, 2 refused or unavailable.
int32_t GetCaptureAuthorization(int32_t kind);
// Asks the user; `answered` is called once, on any thread, when the answer is in. Nothing for a kind
// that names no media.
void RequestCaptureAuthorization(int32_t kind, void (*answered)());

// Null-terminated: the system's font folders, searched in this order.
const char* const* GetSystemFontFolders();

// The text itself when it is well-formed UTF-8, else the empty string (as a platform string made
// from it would be); null gives the empty string.
std::string EngineStringToPlatformString(const char* text);
bool IsWellFormedUTF8(const char* text, size_t length);
