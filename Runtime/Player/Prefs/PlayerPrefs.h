#pragma once
// Player preferences: the engine's small persistent key-value store on the standard user defaults
// (UserDefaults.h). Each "@" in a key is stored as "_", so both spellings name one entry. There is no
// conversion between kinds: an integer does not read as a float or a text, and so on; a missing key or
// a value of another kind answers the default. Any thread; the engine calls from the main thread.
#include <cstdint>
#include <string>

class PlayerPrefs
{
  public:
    static bool SetInt(const std::string& key, int32_t value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    // Any integer or boolean number; its low 32 bits for a 64-bit one.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    // A float or double number.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
    // True for a value of any kind.
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Removes every key of the user defaults, also those other code of the program stored there.
    static void DeleteAll();
    // Forces the write to disk. The player calls it right after each pause-state change, at quit, and
    // the managed Save reaches it.
    static void Sync();

    // "yes" / "no" texts; any other text, or none, answers the default.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
};

// The key under which the user defaults hold the preference.
std::string PlayerPrefsKeyToPlatformKey(const std::string& key);

// The player's flush points: right after each pause or resume, and at quit.
void PlayerPrefsOnPauseChanged();
void PlayerPrefsOnQuit();
