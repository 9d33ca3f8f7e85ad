/*
 * Loads one preferences file into a map at first use, answers typed reads and writes from that
 * map, and writes the whole map back in Synchronize. Operations on entries take the store's lock
 * and then call LoadIfNeeded, so the file's entries are in place before anything is looked up or
 * changed. The typed setters meet in Store, which marks the store dirty; Synchronize clears the
 * mark after a successful write. A separate static mutex guards the process-wide instance and its
 * path.
 */
#include "Runtime/Player/Prefs/UserDefaults.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/AtomicFileWrite.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
const char kFileName[] = "norvo-user-defaults";

// Guards s_Standard and s_StandardPath, not the entries, which each store protects with its own
// m_Mutex.
Mutex& StandardMutex()
{
    static Mutex mutex;
    return mutex;
}
UserDefaults* s_Standard = nullptr;
std::string s_StandardPath;

// False with the error number when the file exists but cannot be read; a missing file reads as none.
bool ReadWholeFile(const std::string& path, std::string& text, bool& exists, int& error)
{
    exists = false;
    // Non-blocking, so a FIFO in the file's place cannot stall the open.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        error = errno;
        // No file yet is the normal first run, so it counts as success with exists left false.
        // Another error, such as EACCES, is a failure.
        return error == ENOENT;
    }
    exists = true;
    struct stat info;
    // A directory or FIFO can be opened for reading, so the type is checked on the open
    // descriptor. The error is set by hand because a successful fstat leaves no errno to report.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        error = EINVAL;
        close(fd);
        return false;
    }
    text.clear();
    char buffer[4096];
    for (;;)
    {
        ssize_t got = read(fd, buffer, sizeof(buffer));
        // A signal interrupted the read before it delivered bytes, so the same read is tried
        // again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            error = errno;
            close(fd);
            return false;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return true;
}

// Copies the bytes of a preferences file that does not read under the first free "<file>.damaged"
// name ("<file>.damaged.2" and on after it), before the next write replaces the file; a copy of the
// same bytes already there (a run that ended before it wrote) is kept as it is. Returns the copy's
// path, or an empty text when no copy could be made.
std::string KeepDamagedCopy(const std::string& path, const std::string& bytes)
{
    const std::string damaged = path + ".damaged";
    // The cap bounds the search when all names are taken by other contents; the caller then
    // reports that no copy could be kept.
    for (int number = 1; number <= 100; ++number)
    {
        const std::string aside = number == 1 ? damaged : damaged + "." + std::to_string(number);
        std::string held;
        bool exists = false;
        int error = 0;
        if (!ReadWholeFile(aside, held, exists, error))
            continue; // something that is not a readable file holds the name
        if (exists && held == bytes)
            return aside;
        // The first free name ends the search, even when writing to it fails.
        if (!exists)
            return WriteFileAtomically(aside, bytes) ? aside : std::string();
    }
    return std::string();
}
} // namespace

UserDefaults::UserDefaults(const std::string& path) : m_Path(path) {}

UserDefaults::~UserDefaults() = default;

// The lock makes creation happen once when several threads arrive together. It is released on
// return, while the reference stays valid until ResetStandard deletes the store.
UserDefaults& UserDefaults::Standard()
{
    Mutex::AutoLock lock(StandardMutex());
    if (!s_Standard)
        s_Standard = new UserDefaults(s_StandardPath.empty() ? DefaultPath() : s_StandardPath);
    return *s_Standard;
}

// References handed out earlier by Standard dangle after this call, so no thread may still be
// using one. Pointer and path change under one lock, so a concurrent Standard cannot open the old
// path after the reset.
void UserDefaults::ResetStandard(const std::string& path)
{
    Mutex::AutoLock lock(StandardMutex());
    delete s_Standard;
    s_Standard = nullptr;
    s_StandardPath = path;
}

std::string UserDefaults::DefaultPath()
{
    // The variable only chooses a folder; a relative value is ignored, as the base-directory rules say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An unset, empty or relative value falls through to the Documents folder.
    if (config && config[0] == '/')
        return AppendPathName(config, kFileName);
    return AppendPathName(GetDocumentsDirectory(), kFileName);
}

// Call with m_Mutex held; this method does not lock.
void UserDefaults::LoadIfNeeded()
{
    if (m_Loaded)
        return;
    // Set before reading, so a failed load is reported once and not retried. A later retry could
    // also replace entries stored in the meantime.
    m_Loaded = true;
    std::string text;
    bool exists = false;
    int error = 0;
    if (!ReadWholeFile(m_Path, text, exists, error))
    {
        NORVO_ERROR(Format("Could not read the player preferences file '%s' (errno %d); starting with no saved "
                           "preferences.",
                           m_Path.c_str(), error));
        return;
    }
    // A missing file skips decoding and gives an empty store without a report. A failed decode
    // leaves m_Entries empty, so no partly read entries survive.
    if (exists && !DecodeUserDefaults(text, m_Entries))
    {
        // The copy is made now, while the original bytes are in memory. m_Dirty stays false, so
        // the damaged file itself is not rewritten until something changes.
        const std::string aside = KeepDamagedCopy(m_Path, text);
        const std::string kept = aside.empty() ? std::string("no copy could be kept") : "kept as '" + aside + "'";
        NORVO_ERROR(Format("The player preferences file '%s' is damaged or incomplete (%s); starting with no saved "
                           "preferences.",
                           m_Path.c_str(), kept.c_str()));
    }
}

// Replaces the old value together with its kind: a float stored over an integer makes the entry a
// float. Storing an equal value still marks the store dirty.
void UserDefaults::Store(const std::string& key, const UserDefaultsValue& value)
{
    Mutex::AutoLock lock(m_Mutex);
    LoadIfNeeded();
    m_Entries[key] = value;
    m_Dirty = true;
}

void UserDefaults::SetInteger(const std::string& key, int32_t value)
{
    UserDefaultsValue v;
    v.typeCode = 'i';
    v.integer = value;
    Store(key, v);
}

void UserDefaults::SetLongLong(const std::string& key, int64_t value)
{
    UserDefaultsValue v;
    v.typeCode = 'q';
    v.integer = value;
    Store(key, v);
}

// Stored as the number 1 or 0 under 'c', so PlayerPrefs::GetInt can read it.
void UserDefaults::SetBool(const std::string& key, bool value)
{
    UserDefaultsValue v;
    v.typeCode = 'c';
    v.integer = value ? 1 : 0;
    Store(key, v);
}

// Widening to double loses nothing; the code 'f' makes the encoder print float precision.
void UserDefaults::SetFloat(const std::string& key, float value)
{
    UserDefaultsValue v;
    v.typeCode = 'f';
    v.real = value;
    Store(key, v);
}

void UserDefaults::SetDouble(const std::string& key, double value)
{
    UserDefaultsValue v;
    v.typeCode = 'd';
    v.real = value;
    Store(key, v);
}

void UserDefaults::SetString(const std::string& key, const std::string& value)
{
    UserDefaultsValue v;
    v.typeCode = 's';
    v.text = value;
    Store(key, v);
}

// Copies the value out under the lock, so the caller holds no reference into the map. On a miss,
// value is left unchanged.
bool UserDefaults::GetValue(const std::string& key, UserDefaultsValue& value)
{
    Mutex::AutoLock lock(m_Mutex);
    LoadIfNeeded();
    auto found = m_Entries.find(key);
    if (found == m_Entries.end())
        return false;
    value = found->second;
    return true;
}

bool UserDefaults::HasValue(const std::string& key)
{
    Mutex::AutoLock lock(m_Mutex);
    LoadIfNeeded();
    return m_Entries.count(key) != 0;
}

// Loading comes first, or a key removed before the first read would return with the file. Removing
// an absent key does not cause a write.
void UserDefaults::Remove(const std::string& key)
{
    Mutex::AutoLock lock(m_Mutex);
    LoadIfNeeded();
    if (m_Entries.erase(key))
        m_Dirty = true;
}

// Returns a snapshot, which later changes to the store do not affect.
std::vector<std::string> UserDefaults::GetKeys()
{
    Mutex::AutoLock lock(m_Mutex);
    LoadIfNeeded();
    std::vector<std::string> keys;
    keys.reserve(m_Entries.size());
    for (const auto& entry : m_Entries)
        keys.push_back(entry.first);
    return keys;
}

// The lock is held through the disk write, so other calls on this store wait for it. No change can
// slip in between encoding the entries and clearing m_Dirty, where it would be lost to the next
// write.
bool UserDefaults::Synchronize()
{
    Mutex::AutoLock lock(m_Mutex);
    LoadIfNeeded();
    if (!m_Dirty)
        return true;
    if (!WriteFileAtomically(m_Path, EncodeUserDefaults(m_Entries)))
    {
        NORVO_ERROR(Format("Could not save the player preferences to '%s' (errno %d).", m_Path.c_str(), errno));
        return false;
    }
    m_Dirty = false;
    return true;
}
