/*
 * Plays the part of another device and of a failing side. The first three hooks change disk,
 * version records or key-value store directly on the calling thread, without queueing work, and
 * then post the message a remote change would cause. Changes to m_Generations and m_Conflicts made
 * here are what the version calls later list, hash and compare. The remaining hooks set flags
 * under m_Mutex, read back counters and logs, or wait for the worker.
 */
#include "Platform/LocalCloud/LocalCloud.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <utime.h>

#include "Platform/LocalCloud/LocalCloudFiles.h"
#include "Platform/LocalCloud/LocalKeyValueStore.h"
#include "Runtime/Foundation/Files/AtomicFileWrite.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/SerialWorker.h"

namespace fs = std::filesystem;
using namespace LocalCloudFiles;

void LocalCloud::OtherDeviceWritesConflict(const std::string& path, const std::string& contents,
                                           uint64_t modificationTime)
{
    std::string full;
    if (!Resolve(path, &full))
        return;
    bool reported;
    {
        // Held across the disk write as well: PickVersion and OpenVersion touch the file under the
        // same lock, so they cannot meet new contents with an old generation.
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!Exists(full, false))
        {
            CreateParent(full);
            WriteFileAtomically(full, contents);
            // A path without an entry starts from 0, so a new document becomes generation 1 and
            // its current version is "v1".
            ++m_Generations[path];
        }
        else
        {
            std::vector<Version>& conflicts = m_Conflicts[path];
            Version version;
            // With m_NextId at 5 this gives "c5" and leaves 6, so no later conflict repeats the
            // identifier.
            version.identifier = kConflictVersionPrefix + std::to_string(m_NextId++);
            version.modificationTime = modificationTime;
            version.contents = contents;
            conflicts.push_back(version);
        }
        // Read under the lock but posted after it is released: the mutex is not recursive, so a
        // poster calling back into this class would block.
        reported = m_Polling && m_MetadataMessages;
    }
    if (reported)
        Post("FileDidChange", FormatFileChanges({{path, kCloudChangeUpdated}}));
}

void LocalCloud::OtherDeviceSetsKey(const std::string& key, const CloudValue& value)
{
    CloudKeyChange change;
    change.key = key;
    // Has to be read before the store changes, or the message would give the new value as the old
    // one.
    change.oldValue = m_Store->Get(key);
    change.newValue = value;
    if (value.type == kCloudValueNone)
        m_Store->Delete(key);
    else
        m_Store->Set(key, value);
    m_Store->Save();
    bool reported;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        reported = m_KeyValueMessages;
    }
    if (reported)
        Post("KeyValueStoreDidChangeExternally", FormatKeyValueChange(kCloudReasonServerChange, {change}));
}

void LocalCloud::OtherDeviceChangesFile(const std::string& path, const std::string& contents, bool remove)
{
    std::string full;
    if (!Resolve(path, &full))
        return;
    bool reported;
    int kind;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Taken before the write, which would otherwise make every addition look like an update.
        const bool existed = AnyExists(full);
        std::error_code error;
        if (remove)
        {
            fs::remove_all(full, error);
            // Dropped with the file, so a document created again at this path has no old conflicts
            // and restarts at generation 1. The overwrite below keeps the conflicts.
            m_Conflicts.erase(path);
            m_Generations.erase(path);
        }
        else
        {
            CreateParent(full);
            WriteFileAtomically(full, contents);
            ++m_Generations[path];
        }
        kind = remove ? kCloudChangeRemoved : (existed ? kCloudChangeUpdated : kCloudChangeAdded);
        reported = m_Polling && m_MetadataMessages;
    }
    if (reported)
        Post("FileDidChange", FormatFileChanges({{path, kind}}));
}

void LocalCloud::SetModificationTime(const std::string& path, int64_t seconds)
{
    std::string full;
    if (!Resolve(path, &full))
        return;
    // FetchAllVersions reports this modification time for the current version; the access time is
    // set to the same second.
    struct utimbuf times;
    times.actime = static_cast<time_t>(seconds);
    times.modtime = static_cast<time_t>(seconds);
    utime(full.c_str(), &times);
}

void LocalCloud::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Silent = silent;
}

void LocalCloud::SetRefusing(bool refusing)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Refusing = refusing;
}

void LocalCloud::SetContainerAvailable(bool available)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ContainerAvailable = available;
}

void LocalCloud::SetStoreAvailable(bool available)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_StoreAvailable = available;
}

int LocalCloud::ResetCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ResetCount;
}

std::vector<std::string> LocalCloud::CallLog() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Returns a copy made under the lock, so the caller can walk it while further calls are
    // logged.
    return m_CallLog;
}

void LocalCloud::Drain()
{
    m_Worker->Drain();
}
