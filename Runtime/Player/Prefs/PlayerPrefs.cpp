/*
 * Maps preference calls onto the process-wide UserDefaults store. Every call that takes a key
 * first rewrites it to its platform form, so a value is found again whichever spelling wrote it.
 * Setters change the store in memory and return true; the disk is reached through Sync, which the
 * pause and quit functions call. Getters check the stored kind before reading.
 */
#include "Runtime/Player/Prefs/PlayerPrefs.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Player/Prefs/UserDefaults.h"

std::string PlayerPrefsKeyToPlatformKey(const std::string& key)
{
    std::string platformKey = key;
    std::replace(platformKey.begin(), platformKey.end(), '@', '_');
    return platformKey;
}

bool PlayerPrefs::SetInt(const std::string& key, int32_t value)
{
    UserDefaults::Standard().SetInteger(PlayerPrefsKeyToPlatformKey(key), value);
    return true;
}

bool PlayerPrefs::SetFloat(const std::string& key, float value)
{
    UserDefaults::Standard().SetFloat(PlayerPrefsKeyToPlatformKey(key), value);
    return true;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    UserDefaults::Standard().SetString(PlayerPrefsKeyToPlatformKey(key), value);
    return true;
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue)
{
    // Texts must be ruled out first, because their code 's' is also in the list of integer codes.
    // A stored 'f' or 'd' is not in the list and answers the default.
    UserDefaultsValue value;
    if (!UserDefaults::Standard().GetValue(PlayerPrefsKeyToPlatformKey(key), value) || value.IsString() ||
        std::strchr("cCiIsSlLqQ", value.typeCode) == nullptr)
        return defaultValue;
    return value.IntValue();
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    // After SetInt stores 3, this answers the default, not 3.0; a stored double is narrowed to
    // float.
    UserDefaultsValue value;
    if (!UserDefaults::Standard().GetValue(PlayerPrefsKeyToPlatformKey(key), value) || !value.IsReal())
        return defaultValue;
    return value.FloatValue();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    UserDefaultsValue value;
    if (!UserDefaults::Standard().GetValue(PlayerPrefsKeyToPlatformKey(key), value) || !value.IsString())
        return defaultValue;
    return value.text;
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    return UserDefaults::Standard().HasValue(PlayerPrefsKeyToPlatformKey(key));
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    UserDefaults::Standard().Remove(PlayerPrefsKeyToPlatformKey(key));
}

void PlayerPrefs::DeleteAll()
{
    UserDefaults& defaults = UserDefaults::Standard();
    // GetKeys returns a copy, so removing entries inside the loop is fine. Its keys are already in
    // platform form and need no rewriting.
    for (const std::string& key : defaults.GetKeys())
        defaults.Remove(key);
}

void PlayerPrefs::Sync()
{
    UserDefaults::Standard().Synchronize();
}

bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue)
{
    // A missing key or a number gives an empty text here, which matches neither word and ends at
    // defaultValue.
    std::string text = GetString(key, std::string());
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return defaultValue;
}

void PlayerPrefs::SetBool(const std::string& key, bool value)
{
    SetString(key, value ? "yes" : "no");
}

void PlayerPrefsOnPauseChanged()
{
    PlayerPrefs::Sync();
}

void PlayerPrefsOnQuit()
{
    PlayerPrefs::Sync();
}
