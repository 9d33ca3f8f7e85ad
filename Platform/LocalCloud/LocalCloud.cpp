#include "Platform/LocalCloud/LocalCloud.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nettle/md5.h>
#include <sys/stat.h>
#include <utime.h>

#include "Platform/LocalCloud/LocalKeyValueStore.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/SerialWorker.h"
#include "Runtime/Player/Prefs/AtomicFileWrite.h"

namespace fs = std::filesystem;

struct LocalCloud::Item
{
    std::string path;
    bool folder = false;
    int count = 0;
};

struct LocalCloud::Version
{
    std::string identifier;
    uint64_t modificationTime = 0;
    std::string contents;
};

struct LocalCloudOutcome
{
    bool success = false;
    int error = kCloudErrorNone;
    bool reportState = false;
    long state = kCloudStateNormal;
};

namespace
{
const char kDocumentsFolder[] = "/Documents";
const char kKeyValueFile[] = "/KeyValueStore.dat";
const char kCurrentVersionPrefix[] = "v";
const char kConflictVersionPrefix[] = "c";

bool Exists(const std::string& path, bool folder)
{
    std::error_code error;
    return folder ? fs::is_directory(path, error) : fs::is_regular_file(path, error);
}

bool AnyExists(const std::string& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool CreateParent(const std::string& path)
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    return !error;
}

bool ReadWhole(const std::string& path, std::string& contents)
{
    return ReadStringFromFile(&contents, path);
}

// Fills the buffer with a malloc'd copy; false when the allocation fails.
template <typename T> T* MallocCopy(const T* data, size_t count)
{
    T* copy = static_cast<T*>(std::malloc(count ? count * sizeof(T) : 1));
    if (copy && count)
        std::memcpy(copy, data, count * sizeof(T));
    return copy;
}
} // namespace

LocalCloud::LocalCloud(const Setup& setup)
    : m_Setup(setup), m_Store(new LocalKeyValueStore(setup.container + kKeyValueFile)), m_Worker(new SerialWorker)
{
    CreateDirectoryRecursive(DocumentsFolder());
}

LocalCloud::~LocalCloud()
{
    m_Worker.reset();
    m_Store->Save();
}

void LocalCloud::Post(const char* method, const std::string& text)
{
    if (m_Setup.post)
        m_Setup.post(method, text);
}

std::string LocalCloud::CloudDirectoryPath() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return DocumentsFolder();
}

std::string LocalCloud::DocumentsFolder() const
{
    return m_UseRoot ? m_Setup.container : m_Setup.container + kDocumentsFolder;
}

bool LocalCloud::Resolve(const std::string& relative, std::string* full, bool folderItself) const
{
    if (!relative.empty() && relative[0] == '/')
        return false;
    for (const fs::path& part : fs::path(relative))
        if (part == "..")
            return false;
    std::string root;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        root = DocumentsFolder();
    }
    *full = relative.empty() ? root : root + "/" + relative;
    // A link inside the container must not lead out of it.
    std::error_code error;
    const std::string canonicalRoot = fs::weakly_canonical(root, error).string();
    const std::string canonical = fs::weakly_canonical(*full, error).string();
    if (error)
        return false;
    // "", "." or "a/.." name the documents folder itself: deleting, writing or copying onto such a
    // document would take the whole folder with it.
    if (canonical == canonicalRoot)
        return folderItself;
    return canonical.compare(0, canonicalRoot.size(), canonicalRoot) == 0 && canonical[canonicalRoot.size()] == '/';
}

void LocalCloud::SetPersistentDataPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PersistentDataPath = path;
}

void LocalCloud::SetLocalFallbackPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LocalFallbackPath = path;
}

std::string LocalCloud::LocalDirectoryPath() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LocalFallbackPath.empty() ? m_PersistentDataPath : m_LocalFallbackPath;
}

void LocalCloud::UseCloudRootPath(bool useRoot)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_UseRoot = useRoot;
    CreateDirectoryRecursive(DocumentsFolder());
}

void LocalCloud::IgnoreHiddenFiles(bool ignore)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_IgnoreHidden = ignore;
}

void LocalCloud::SetLocalToCloudPolicy(bool copy)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LocalToCloud = copy;
}

bool LocalCloud::LocalToCloudPolicy() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LocalToCloud;
}

void LocalCloud::StartMetadataPolling()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Polling = true;
}

void LocalCloud::SetMetadataShouldMessage(bool message)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MetadataMessages = message;
}

void LocalCloud::SetKeyValueShouldMessage(bool message)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_KeyValueMessages = message;
}

bool LocalCloud::IsContainerAvailable() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ContainerAvailable;
}

bool LocalCloud::IsStoreAvailable() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_StoreAvailable;
}

void LocalCloud::ResetUbiquityStatus()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_ResetCount;
}

long LocalCloud::Prepare(const std::string& path, bool folder)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CallLog.push_back("Prepare " + path);
    auto known = m_IdsByPath.find(path);
    if (known != m_IdsByPath.end())
    {
        ++m_Items[known->second]->count;
        return known->second;
    }
    const long id = m_NextId++;
    std::shared_ptr<Item> item = std::make_shared<Item>();
    item->path = path;
    item->folder = folder;
    item->count = 1;
    m_Items[id] = item;
    m_IdsByPath[path] = id;
    return id;
}

void LocalCloud::Dismiss(long id)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CallLog.push_back(Format("Dismiss %ld", id));
    auto found = m_Items.find(id);
    if (found == m_Items.end())
    {
        NORVO_ERROR(Format("The cloud item %ld is not prepared; nothing was dismissed", id).c_str());
        return;
    }
    if (--found->second->count > 0)
        return;
    m_IdsByPath.erase(found->second->path);
    m_Opened.erase(id);
    m_Items.erase(found);
}

namespace
{
LocalCloudOutcome Succeeded()
{
    LocalCloudOutcome outcome;
    outcome.success = true;
    return outcome;
}

LocalCloudOutcome Failed(int error)
{
    LocalCloudOutcome outcome;
    outcome.error = error;
    return outcome;
}

// Replaces `to` with a copy of `from` (a file through a whole-file replacement, a folder recursively).
LocalCloudOutcome CopyItem(const std::string& from, const std::string& to, bool folder, bool overwrite)
{
    if (!Exists(from, folder))
        return Failed(kCloudErrorNotFound);
    if (AnyExists(to) && !overwrite)
        return Failed(kCloudErrorExists);
    if (!CreateParent(to))
        return Failed(kCloudErrorIO);
    if (!folder)
    {
        std::string contents;
        return ReadWhole(from, contents) && WriteFileAtomically(to, contents) ? Succeeded() : Failed(kCloudErrorIO);
    }
    std::error_code error;
    fs::remove_all(to, error);
    fs::copy(from, to, fs::copy_options::recursive, error);
    return error ? Failed(kCloudErrorIO) : Succeeded();
}
} // namespace

bool LocalCloud::Start(const char* call, long id, bool progress, Work work)
{
    Item item;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_CallLog.push_back(Format("%s %ld", call, id));
        if (m_Refusing)
            return false;
        auto found = m_Items.find(id);
        if (found == m_Items.end())
        {
            NORVO_ERROR(Format("%s: the cloud item %ld is not prepared", call, id).c_str());
            return false;
        }
        item = *found->second;
    }
    // Only a listing may name the documents folder itself (the empty path names the root).
    const bool listing = item.folder && std::strcmp(call, "Open") == 0;
    m_Worker->Post(
        [this, id, progress, item, work, listing]
        {
            LocalCloudOutcome outcome;
            std::string full;
            if (!IsContainerAvailable())
                outcome.error = kCloudErrorContainerUnavailable;
            else if (!Resolve(item.path, &full, listing))
                outcome.error = kCloudErrorInvalidPath;
            else
                outcome = work(item, full);
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_Silent)
                    return;
            }
            if (progress && outcome.success)
            {
                Post("DocumentProgressDidChange", FormatDocumentProgress(id, 0.5f));
                Post("DocumentProgressDidChange", FormatDocumentProgress(id, 1.0f));
            }
            if (outcome.reportState)
                Post("DocumentStateDidChange", FormatDocumentState(id, outcome.state));
            Post("DocumentStatusDidChange", FormatDocumentStatus(id, outcome.success, outcome.error));
        });
    return true;
}

bool LocalCloud::GetExistence(long id, uint8_t* exists)
{
    return Start("GetExistence", id, false,
                 [exists](const Item& item, const std::string& full)
                 {
                     *exists = Exists(full, item.folder) ? 1 : 0;
                     return Succeeded();
                 });
}

bool LocalCloud::Delete(long id, uint8_t* deleted)
{
    return Start("Delete", id, false,
                 [this, deleted](const Item& item, const std::string& full)
                 {
                     if (!Exists(full, item.folder))
                         return Failed(kCloudErrorNotFound);
                     std::error_code error;
                     fs::remove_all(full, error);
                     if (error)
                         return Failed(kCloudErrorIO);
                     ForgetVersions(item.path);
                     *deleted = 1;
                     return Succeeded();
                 });
}

bool LocalCloud::Write(long id, const void* bytes, size_t length)
{
    if (!bytes && length)
        return false;
    std::string contents(static_cast<const char*>(bytes), length);
    return Start("Write", id, false,
                 [this, contents](const Item& item, const std::string& full)
                 {
                     if (item.folder || item.path.empty())
                         return Failed(kCloudErrorInvalidPath);
                     if (!CreateParent(full) || !WriteFileAtomically(full, contents))
                         return Failed(kCloudErrorIO);
                     std::lock_guard<std::mutex> lock(m_Mutex);
                     ++m_Generations[item.path];
                     return Succeeded();
                 });
}

LocalCloudOutcome LocalCloud::OpenItem(long id, const Item& item, const std::string& full)
{
    if (!Exists(full, item.folder))
        return Failed(kCloudErrorNotFound);
    std::string contents;
    if (item.folder)
    {
        bool ignoreHidden;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            ignoreHidden = m_IgnoreHidden;
        }
        std::vector<CloudListingEntry> entries;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(full, error))
        {
            const std::string name = entry.path().filename().string();
            if (ignoreHidden && name[0] == '.')
                continue;
            entries.push_back({entry.is_directory(error), name});
        }
        if (error)
            return Failed(kCloudErrorIO);
        std::sort(entries.begin(), entries.end(),
                  [](const CloudListingEntry& a, const CloudListingEntry& b) { return a.name < b.name; });
        contents = EncodeListing(entries);
    }
    else if (!ReadWhole(full, contents))
        return Failed(kCloudErrorIO);
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Items.count(id))
        return Failed(kCloudErrorUnspecified); // dismissed while it ran
    m_Opened[id] = contents;
    LocalCloudOutcome outcome = Succeeded();
    outcome.reportState = true;
    outcome.state = m_Conflicts[item.path].empty() ? kCloudStateNormal : kCloudStateInConflict;
    return outcome;
}

LocalCloudOutcome LocalCloud::CreateItem(const Item& item, const std::string& full)
{
    std::error_code error;
    if (item.folder)
        fs::create_directories(full, error);
    else if (!AnyExists(full) && (!CreateParent(full) || !WriteFileAtomically(full, std::string())))
        return Failed(kCloudErrorIO);
    return error || !Exists(full, item.folder) ? Failed(kCloudErrorIO) : Succeeded();
}

bool LocalCloud::Open(long id)
{
    return Start("Open", id, true,
                 [this, id](const Item& item, const std::string& full) { return OpenItem(id, item, full); });
}

bool LocalCloud::Create(long id)
{
    return Start("Create", id, false, &LocalCloud::CreateItem);
}

bool LocalCloud::CreateOrOpen(long id)
{
    return Start("CreateOrOpen", id, true,
                 [this, id](const Item& item, const std::string& full)
                 {
                     if (!Exists(full, item.folder))
                     {
                         LocalCloudOutcome created = CreateItem(item, full);
                         if (!created.success)
                             return created;
                     }
                     return OpenItem(id, item, full);
                 });
}

bool LocalCloud::GetState(long id, long* state)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Items.find(id);
    if (found == m_Items.end())
        return false;
    if (!m_Opened.count(id))
        *state = kCloudStateClosed;
    else
        *state = m_Conflicts[found->second->path].empty() ? kCloudStateNormal : kCloudStateInConflict;
    return true;
}

bool LocalCloud::GetModificationDate(long id, int64_t* seconds)
{
    return Start("GetModificationDate", id, false,
                 [seconds](const Item& item, const std::string& full)
                 {
                     struct stat status;
                     if (!Exists(full, item.folder) || stat(full.c_str(), &status) != 0)
                         return Failed(kCloudErrorNotFound);
                     *seconds = static_cast<int64_t>(status.st_mtime);
                     return Succeeded();
                 });
}

LocalCloudOutcome LocalCloud::CopyOrMove(const Item& item, const std::string& full, const std::string& destination,
                                         bool overwrite, bool move)
{
    std::string target;
    if (destination.empty() || !Resolve(destination, &target))
        return Failed(kCloudErrorInvalidPath);
    if (target == full)
        return Failed(kCloudErrorExists);
    if (!move)
        return CopyItem(full, target, item.folder, overwrite);
    if (!Exists(full, item.folder))
        return Failed(kCloudErrorNotFound);
    if (AnyExists(target) && !overwrite)
        return Failed(kCloudErrorExists);
    std::error_code error;
    fs::remove_all(target, error);
    if (!CreateParent(target))
        return Failed(kCloudErrorIO);
    fs::rename(full, target, error);
    if (error)
        return Failed(kCloudErrorIO);
    MoveVersions(item.path, destination);
    return Succeeded();
}

bool LocalCloud::Copy(long id, const std::string& destination, bool overwrite)
{
    return Start("Copy", id, true,
                 [this, destination, overwrite](const Item& item, const std::string& full)
                 { return CopyOrMove(item, full, destination, overwrite, false); });
}

bool LocalCloud::Move(long id, const std::string& destination, bool overwrite)
{
    return Start("Move", id, true,
                 [this, destination, overwrite](const Item& item, const std::string& full)
                 { return CopyOrMove(item, full, destination, overwrite, true); });
}

void LocalCloud::ForgetVersions(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Conflicts.erase(path);
    m_Generations.erase(path);
}

void LocalCloud::MoveVersions(const std::string& from, const std::string& to)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Conflicts[to] = m_Conflicts[from];
    m_Generations[to] = m_Generations[from] + 1;
    m_Conflicts.erase(from);
    m_Generations.erase(from);
}

std::string LocalCloud::VersionsHash(const std::string& path) const
{
    std::string text;
    auto conflicts = m_Conflicts.find(path);
    if (conflicts != m_Conflicts.end() && !conflicts->second.empty())
    {
        auto generation = m_Generations.find(path);
        text += kCurrentVersionPrefix + std::to_string(generation == m_Generations.end() ? 0 : generation->second);
        text += '\0';
        for (const Version& version : conflicts->second)
            text += version.identifier + '\0';
    }
    struct md5_ctx context;
    md5_init(&context);
    md5_update(&context, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&context, MD5_DIGEST_SIZE, digest);
    static const char kHex[] = "0123456789abcdef";
    std::string hash;
    for (uint8_t byte : digest)
    {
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
                             current.identifier = kCurrentVersionPrefix + std::to_string(m_Generations[item.path]);
                             current.modificationTime = static_cast<uint64_t>(status.st_mtime);
                             versions.push_back(current);
                             versions.insert(versions.end(), conflicts.begin(), conflicts.end());
                         }
                         hash = VersionsHash(item.path);
                     }
                     const size_t count = versions.size();
                     CloudVersionsRecord filled;
                     filled.versionsHash = MallocCopy(hash.c_str(), hash.size() + 1);
                     filled.identifiers = static_cast<uint8_t**>(std::calloc(count ? count : 1, sizeof(uint8_t*)));
                     filled.identifierLengths = static_cast<int32_t*>(std::calloc(count ? count : 1, sizeof(int32_t)));
                     filled.modificationTimes =
                         static_cast<uint64_t*>(std::calloc(count ? count : 1, sizeof(uint64_t)));
                     filled.conflicts = static_cast<uint8_t*>(std::calloc(count ? count : 1, 1));
                     filled.count = static_cast<intptr_t>(count);
                     for (size_t i = 0; i < count; ++i)
                     {
                         filled.identifiers[i] =
                             MallocCopy(reinterpret_cast<const uint8_t*>(versions[i].identifier.data()),
                                        versions[i].identifier.size());
                         filled.identifierLengths[i] = static_cast<int32_t>(versions[i].identifier.size());
                         filled.modificationTimes[i] = versions[i].modificationTime;
                         filled.conflicts[i] = i == 0 ? 0 : 1;
                     }
                     *record = filled;
                     return Succeeded();
                 });
}

bool LocalCloud::OpenVersion(long id, const void* identifier, size_t length)
{
    if (!identifier && length)
        return false;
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
                     if (!m_Items.count(id))
                         return Failed(kCloudErrorUnspecified);
                     m_Opened[id] = contents;
                     return Succeeded();
                 });
}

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
                         if (!WriteFileAtomically(full, found->contents))
                             return Failed(kCloudErrorIO);
                         ++m_Generations[item.path];
                     }
                     conflicts.clear();
                     LocalCloudOutcome outcome = Succeeded();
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
                     if (local.empty() || item.path.empty())
                         return Failed(kCloudErrorInvalidPath);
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
                         ++m_Generations[item.path];
                     }
                     return outcome;
                 });
}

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
    return *buffer ? static_cast<long>(found->second.size()) : -1;
}

void LocalCloud::OtherDeviceWritesConflict(const std::string& path, const std::string& contents,
                                           uint64_t modificationTime)
{
    std::string full;
    if (!Resolve(path, &full))
        return;
    bool reported;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!Exists(full, false))
        {
            CreateParent(full);
            WriteFileAtomically(full, contents);
            ++m_Generations[path];
        }
        else
        {
            std::vector<Version>& conflicts = m_Conflicts[path];
            Version version;
            version.identifier = kConflictVersionPrefix + std::to_string(m_NextId++);
            version.modificationTime = modificationTime;
            version.contents = contents;
            conflicts.push_back(version);
        }
        reported = m_Polling && m_MetadataMessages;
    }
    if (reported)
        Post("FileDidChange", FormatFileChanges({{path, kCloudChangeUpdated}}));
}

void LocalCloud::OtherDeviceSetsKey(const std::string& key, const CloudValue& value)
{
    CloudKeyChange change;
    change.key = key;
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
        const bool existed = AnyExists(full);
        std::error_code error;
        if (remove)
        {
            fs::remove_all(full, error);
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
    return m_CallLog;
}

void LocalCloud::Drain()
{
    m_Worker->Drain();
}
