#pragma once
// The stand-in for the platform's standard user defaults: a typed key-value store kept in one file,
// read at first use and written by Synchronize when something changed. The write is atomic (a
// temporary file in the same folder, flushed to disk, then renamed over the old one), so a process
// killed mid-write leaves the previous file intact. A damaged file is reported once and the store
// starts empty; the file stays as it is until the next Synchronize that has something to write.
// Every operation may be called from any thread (one lock per store).
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Player/Prefs/UserDefaultsFile.h"

class UserDefaults
{
  public:
    // The file is not touched before the first operation.
    explicit UserDefaults(const std::string& path);
    // Does not write: unsynchronized changes are dropped, as when the process ends.
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The process-wide store at StandardUserDefaultsPath, created on first use.
    static UserDefaults& Standard();
    // Drops the process-wide store without writing it; the next Standard() opens `path`, or the
    // default path when it is empty. For the player's start-up and test fixtures.
    static void ResetStandard(const std::string& path = std::string());
    // "$XDG_CONFIG_HOME/norvo-user-defaults" when that variable holds an absolute path, else the file of
    // the same name in the application's Documents folder.
    static std::string DefaultPath();

    void SetInteger(const std::string& key, int32_t value);  // 'i'
    void SetLongLong(const std::string& key, int64_t value); // 'q'
    void SetBool(const std::string& key, bool value);        // 'c'
    void SetFloat(const std::string& key, float value);      // 'f'
    void SetDouble(const std::string& key, double value);    // 'd'
    void SetString(const std::string& key, const std::string& value);
    // False when nothing is stored under the key.
    bool GetValue(const std::string& key, UserDefaultsValue& value);
    bool HasValue(const std::string& key);
    void Remove(const std::string& key);
    std::vector<std::string> GetKeys();

    // Writes the file when something changed since the last write; false when writing failed (the
    // changes stay pending).
    bool Synchronize();

    const std::string& GetPath() const { return m_Path; }

  private:
    void LoadIfNeeded();
    void Store(const std::string& key, const UserDefaultsValue& value);

    Mutex m_Mutex;
    std::string m_Path;
    UserDefaultsEntries m_Entries;
    bool m_Loaded = false;
    bool m_Dirty = false;
};
