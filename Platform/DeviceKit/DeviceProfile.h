#pragma once
// The device facts the platform reports, as this machine answers them: the hardware model
// ("hw.machine"), the device's and the system's names, the user's preferred language and the main
// screen's density. Read from the machine (uname, the locale variables) on first use; a test installs
// a profile of its own so that every row of the engine's device tables can be reached.
// Main thread; installed while nothing reads it.
#include <string>

struct DeviceProfile
{
    std::string machine;           // "iPhone7,1" on a device; uname's machine here ("x86_64")
    std::string deviceName;        // the name the user gave the device; the host name here
    std::string systemName;        // "Linux" here
    std::string systemVersion;     // the kernel release here
    std::string preferredLanguage; // first preferred language, such as "pt-BR"; empty when none is set
    float screenDPI = 0.0f;        // the main window's dots per inch; 0 when not known
    bool answersIdentifierForVendor = true;
    // Where the identifier for vendor is kept once made; empty: the application's persistent data path.
    std::string vendorIdentifierFolder;
};

DeviceProfile ReadMachineDeviceProfile();
// "pt_BR.UTF-8" → "pt-BR"; "C", "POSIX" and empty → empty.
std::string PreferredLanguageFromLocale(const std::string& locale);

const DeviceProfile& GetDeviceProfile();
void SetDeviceProfile(const DeviceProfile& profile);
// Back to the machine's own answers.
void ResetDeviceProfile();
