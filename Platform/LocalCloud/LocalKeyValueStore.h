#pragma once
// The local cloud's key-value store: typed values by key, kept in one file that is replaced whole on
// Save, so a kill leaves the old or the new copy. A damaged file is reported and the store starts empty.
// Thread-safe.
#include <map>
#include <mutex>
#include <string>

#include "Platform/LocalCloud/CloudMessages.h"

class LocalKeyValueStore
{
  public:
    explicit LocalKeyValueStore(const std::string& path);

    void Set(const std::string& key, const CloudValue& value);
    // The stored value, or one of type none.
    CloudValue Get(const std::string& key) const;
    bool Has(const std::string& key) const;
    // The value the key had (type none when it had none).
    CloudValue Delete(const std::string& key);
    void DeleteAll();
    bool Save();

  private:
    void Load();

    std::string m_Path;
    mutable std::mutex m_Mutex;
    std::map<std::string, CloudValue> m_Values;
    bool m_Dirty = false;
};
