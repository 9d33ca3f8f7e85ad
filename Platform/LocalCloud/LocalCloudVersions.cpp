/*
 * Lists, opens and resolves the versions of a document, and copies items between the cloud and
 * local folders. The current version is the file on disk, named "v" plus its generation; conflict
 * versions are held in m_Conflicts with their contents. A caller fetches the versions with their
 * hash, may open some to compare them, then picks one by passing that hash back. All but
 * ReadContents and VersionsHash hand their work to Start, so out pointers must stay valid until
 * the status arrives.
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
#include "Runtime/Foundation/Streams/Md5.h"
#include "Runtime/Foundation/Threads/SerialWorker.h"

namespace fs = std::filesystem;
using namespace LocalCloudFiles;

// Joins the current identifier and the conflict identifiers, each ended by a zero byte, and hashes
// them with MD5. Generation 2 with one conflict "c5" hashes the six bytes "v2", 0, "c5", 0. A new
// conflict or a new generation therefore changes the hash.
std::string LocalCloud::VersionsHash(const std::string& path) const
{
    std::string text;
    auto conflicts = m_Conflicts.find(path);
    // Without conflicts the text stays empty whatever the generation, so all such documents share
    // one hash. An entry with an empty list counts as no conflict, since lookups and PickVersion
    // leave such entries behind.
    if (conflicts != m_Conflicts.end() && !conflicts->second.empty())
    {
        auto generation = m_Generations.find(path);
        text += kCurrentVersionPrefix + std::to_string(generation == m_Generations.end() ? 0 : generation->second);
        text += '\0';
        for (const Version& version : conflicts->second)
            text += version.identifier + '\0';
    }
    uint8_t digest[16];
    ComputeMd5(text.data(), text.size(), digest);
    static const char kHex[] = "0123456789abcdef";
    std::string hash;
    for (uint8_t byte : digest)
    {
        // High half first: byte 0xA7 gives "a" then "7", so 16 bytes become 32 digits.
        hash.push_back(kHex[byte >> 4]);
        hash.push_back(kHex[byte & 15]);
    }
    return hash;
}

bool LocalCloud::HasConflictVersions(long id, uint8_t* conflicts)
{
    return Start("HasConflictVersions", id, false,
                 [this, conflicts](const Item& item, const std::string& full)
                 {
                     if (!Exists(full, false))
                         return Failed(kCloudErrorNotFound);
                     std::lock_guard<std::mutex> lock(m_Mutex);
                     auto found = m_Conflicts.find(item.path);
                     *conflicts = found != m_Conflicts.end() && !found->second.empty() ? 1 : 0;
                     return Succeeded();
                 });
}

bool LocalCloud::FetchAllVersions(long id, CloudVersionsRecord* record)
{
    if (!record)
        return false;
    return Start("FetchAllVersions", id, false,
                 [this, record](const Item& item, const std::string& full)
                 {
                     struct stat status;
                     // stat also supplies the current version's modification time below.
                     if (!Exists(full, false) || stat(full.c_str(), &status) != 0)
                         return Failed(kCloudErrorNotFound);
                     // A document in conflict lists its current version first, then the conflict versions; one
                     // without other versions lists nothing.
                     std::vector<Version> versions;
                     std::string hash;
                     {
                         std::lock_guard<std::mutex> lock(m_Mutex);
                         const std::vector<Version>& conflicts = m_Conflicts[item.path];
                         if (!conflicts.empty())
                         {
                             Version current;
                             // An uncounted path reads as generation 0, the same value
                             // VersionsHash uses for a missing entry.
                             current.identifier = kCurrentVersionPrefix + std::to_string(m_Generations[item.path]);
                             current.modificationTime = static_cast<uint64_t>(status.st_mtime);
                             versions.push_back(current);
                             versions.insert(versions.end(), conflicts.begin(), conflicts.end());
                         }
                         // Computed under the same lock as the list, so the hash names exactly the
                         // versions returned. PickVersion relies on that match.
                         hash = VersionsHash(item.path);
                     }
                     const size_t count = versions.size();
                     CloudVersionsRecord filled;
                     // The extra byte copies the terminating zero: 33 bytes for 32 digits.
                     filled.versionsHash = MallocCopy(hash.c_str(), hash.size() + 1);
                     // calloc may return null for zero elements, so an empty list still asks for
                     // one and the caller can free the arrays the same way in both cases.
                     filled.identifiers = static_cast<uint8_t**>(std::calloc(count ? count : 1, sizeof(uint8_t*)));
                     filled.identifierLengths = static_cast<int32_t*>(std::calloc(count ? count : 1, sizeof(int32_t)));
                     filled.modificationTimes =
                         static_cast<uint64_t*>(std::calloc(count ? count : 1, sizeof(uint64_t)));
                     filled.conflicts = static_cast<uint8_t*>(std::calloc(count ? count : 1, 1));
                     filled.count = static_cast<intptr_t>(count);
                     for (size_t i = 0; i < count; ++i)
                     {
                         // Identifiers carry no terminating zero; "v2" is two bytes and its length
                         // entry is 2.
                         filled.identifiers[i] =
                             MallocCopy(reinterpret_cast<const uint8_t*>(versions[i].identifier.data()),
                                        versions[i].identifier.size());
                         filled.identifierLengths[i] = static_cast<int32_t>(versions[i].identifier.size());
                         filled.modificationTimes[i] = versions[i].modificationTime;
                         // Index 0 is the current version whenever the list is not empty.
                         filled.conflicts[i] = i == 0 ? 0 : 1;
                     }
                     *record = filled;
                     return Succeeded();
                 });
}

// Loads one version's contents into m_Opened, where ReadContents finds them; the document and its
// conflicts stay as they are. The current version is read from disk, a conflict version from
// memory.
bool LocalCloud::OpenVersion(long id, const void* identifier, size_t length)
{
    if (!identifier && length)
        return false;
    // Copied now because the work runs after this call has returned, when the caller's buffer may
    // be gone.
    std::string wanted(static_cast<const char*>(identifier), length);
    return Start("OpenVersion", id, true,
                 [this, id, wanted](const Item& item, const std::string& full)
                 {
                     std::string contents;
                     if (!Exists(full, false))
                         return Failed(kCloudErrorNotFound);
                     std::lock_guard<std::mutex> lock(m_Mutex);
                     if (wanted == kCurrentVersionPrefix + std::to_string(m_Generations[item.path]))
                     {
                         if (!ReadWhole(full, contents))
                             return Failed(kCloudErrorIO);
                     }
                     else
                     {
                         const std::vector<Version>& conflicts = m_Conflicts[item.path];
                         auto found =
                             std::find_if(conflicts.begin(), conflicts.end(),
                                          [&wanted](const Version& version) { return version.identifier == wanted; });
                         if (found == conflicts.end())
                             return Failed(kCloudErrorUnknownVersion);
                         contents = found->contents;
                     }
                     // The id may have been dismissed while the call was queued; storing anyway
                     // would keep contents for an id that is no longer prepared.
                     if (!m_Items.count(id))
                         return Failed(kCloudErrorUnspecified);
                     m_Opened[id] = contents;
                     return Succeeded();
                 });
}

// Resolves a conflict by making the wanted version the document's contents and dropping all
// conflict versions. Picking the current version writes nothing and keeps the generation.
bool LocalCloud::PickVersion(long id, const void* identifier, size_t length, const std::string& versionsHash)
{
    if (!identifier && length)
        return false;
    std::string wanted(static_cast<const char*>(identifier), length);
    return Start("PickVersion", id, false,
                 [this, wanted, versionsHash](const Item& item, const std::string& full)
                 {
                     if (!Exists(full, false))
                         return Failed(kCloudErrorNotFound);
                     std::lock_guard<std::mutex> lock(m_Mutex);
                     // Guards against versions the caller has not seen. If the hash was fetched
                     // with "c5" alone and "c6" arrived since, the hashes differ and the call ends
                     // with error 7, where going on would discard "c6" unread.
                     if (versionsHash != VersionsHash(item.path))
                         return Failed(kCloudErrorVersionsChanged);
                     std::vector<Version>& conflicts = m_Conflicts[item.path];
                     if (wanted != kCurrentVersionPrefix + std::to_string(m_Generations[item.path]))
                     {
                         auto found =
                             std::find_if(conflicts.begin(), conflicts.end(),
                                          [&wanted](const Version& version) { return version.identifier == wanted; });
                         if (found == conflicts.end())
                             return Failed(kCloudErrorUnknownVersion);
                         // A failed write returns with the conflicts still in place, so the pick
                         // can be tried again.
                         if (!WriteFileAtomically(full, found->contents))
                             return Failed(kCloudErrorIO);
                         // The file now holds other contents, so its identifier moves on, for
                         // example from "v2" to "v3".
                         ++m_Generations[item.path];
                     }
                     // Comes after the write because found points into this vector.
                     conflicts.clear();
                     LocalCloudOutcome outcome = Succeeded();
                     // The state keeps its default, kCloudStateNormal, which fits now that no
                     // conflict remains.
                     outcome.reportState = true;
                     return outcome;
                 });
}

bool LocalCloud::CopyCloudToLocal(long id, bool overwrite)
{
    return Start("CopyCloudToLocal", id, true,
                 [this, overwrite](const Item& item, const std::string& full)
                 {
                     const std::string local = LocalDirectoryPath();
                     // An empty local path would place the copy at the file system root, and an
                     // empty item path would name the local folder itself, which an overwriting
                     // folder copy removes first.
                     if (local.empty() || item.path.empty())
                         return Failed(kCloudErrorInvalidPath);
                     // The relative path is kept: "a/b.dat" with local folder "/data" goes to
                     // "/data/a/b.dat".
                     return CopyItem(full, local + "/" + item.path, item.folder, overwrite);
                 });
}

bool LocalCloud::CopyLocalToCloud(long id, bool overwrite)
{
    return Start("CopyLocalToCloud", id, true,
                 [this, overwrite](const Item& item, const std::string& full)
                 {
                     const std::string local = LocalDirectoryPath();
                     if (local.empty() || item.path.empty())
                         return Failed(kCloudErrorInvalidPath);
                     LocalCloudOutcome outcome = CopyItem(local + "/" + item.path, full, item.folder, overwrite);
                     if (outcome.success)
                     {
                         std::lock_guard<std::mutex> lock(m_Mutex);
                         // Counted after a successful copy, since the cloud document then has new
                         // contents. CopyCloudToLocal leaves the generation alone because it just
                         // reads that side.
                         ++m_Generations[item.path];
                     }
                     return outcome;
                 });
}

// Answers at once on the calling thread, so it takes the lock and logs itself instead of going
// through Start. The stored contents stay in m_Opened, so a repeated call gets a fresh copy.
long LocalCloud::ReadContents(long id, void** buffer)
{
    if (!buffer)
        return -1;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CallLog.push_back(Format("ReadContents %ld", id));
    auto found = m_Opened.find(id);
    if (found == m_Opened.end())
        return -1;
    *buffer = MallocCopy(found->second.data(), found->second.size());
    // Empty contents return 0 with a one-byte buffer that still has to be freed, which keeps them
    // apart from -1.
    return *buffer ? static_cast<long>(found->second.size()) : -1;
}
