/*
 * Translates flags to and from text and routes each read and write through one shared table of
 * replaceable function pointers.
 */
#include "Runtime/Foundation/Math/BoolPreferences.h"

namespace
{
PreferenceStringHooks gHooks;
}

void SetPreferenceStringHooks(const PreferenceStringHooks* hooks)
{
    // The table is copied, so the caller's struct may go away after the call.
    gHooks = hooks ? *hooks : PreferenceStringHooks();
}

const PreferenceStringHooks& GetPreferenceStringHooks()
{
    return gHooks;
}

std::string GetPreferenceString(const std::string& key)
{
    return gHooks.getString ? gHooks.getString(key) : std::string();
}

void SetPreferenceString(const std::string& key, const std::string& value)
{
    if (gHooks.setString)
        gHooks.setString(key, value);
}

bool GetBoolPreference(const std::string& key, bool defaultValue)
{
    std::string value = GetPreferenceString(key);
    if (value == "yes")
        return true;
    if (value == "no")
        return false;
    // Also reached when no getter is installed, because the string is then empty.
    return defaultValue;
}

void SetBoolPreference(const std::string& key, bool value)
{
    SetPreferenceString(key, value ? "yes" : "no");
}
