#pragma once
// Yes/no flags stored as text in the player preferences. The preferences live in the player, above
// this library: it installs its string accessors here at start-up. Until then reads give the empty
// string and writes are dropped.
#include <string>

struct PreferenceStringHooks
{
    // The string stored under key, or the empty string.
    std::string (*getString)(const std::string& key) = nullptr;
    void (*setString)(const std::string& key, const std::string& value) = nullptr;
};

// Installed once at start-up, before any other thread reads preferences; null clears the hooks.
void SetPreferenceStringHooks(const PreferenceStringHooks* hooks);
const PreferenceStringHooks& GetPreferenceStringHooks();

std::string GetPreferenceString(const std::string& key);
void SetPreferenceString(const std::string& key, const std::string& value);

// True for "yes", false for "no", defaultValue for anything else (case matters, "Yes" is neither).
bool GetBoolPreference(const std::string& key, bool defaultValue);
void SetBoolPreference(const std::string& key, bool value);
