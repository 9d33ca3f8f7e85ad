#include "Platform/DeviceKit/DeviceProfile.h"

#include <cstdlib>
#include <memory>
#include <sys/utsname.h>

namespace
{
std::unique_ptr<DeviceProfile> s_Profile;

// LANGUAGE lists preferences ("pt_BR:pt"); the others hold one locale. The first one set wins.
std::string LocaleFromEnvironment()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        std::string locale(value);
        return locale.substr(0, locale.find(':'));
    }
    return std::string();
}
} // namespace

std::string PreferredLanguageFromLocale(const std::string& locale)
{
    std::string language = locale.substr(0, locale.find_first_of(".@"));
    if (language == "C" || language == "POSIX")
        return std::string();
    for (char& c : language)
        if (c == '_')
            c = '-';
    return language;
}

DeviceProfile ReadMachineDeviceProfile()
{
    DeviceProfile profile;
    struct utsname names;
    if (uname(&names) == 0)
    {
        profile.machine = names.machine;
        profile.deviceName = names.nodename;
        profile.systemName = names.sysname;
        profile.systemVersion = names.release;
    }
    profile.preferredLanguage = PreferredLanguageFromLocale(LocaleFromEnvironment());
    return profile;
}

const DeviceProfile& GetDeviceProfile()
{
    if (!s_Profile)
        s_Profile.reset(new DeviceProfile(ReadMachineDeviceProfile()));
    return *s_Profile;
}

void SetDeviceProfile(const DeviceProfile& profile)
{
    s_Profile.reset(new DeviceProfile(profile));
}

void ResetDeviceProfile()
{
    s_Profile.reset();
}
