#pragma once
// The local cloud: an in-process stand-in for the iCloud documents container and key-value store.
// Documents and folders live under "<container>/Documents" (or the container itself with
// UseCloudRootPath), kept versions and their conflict flags in memory, the key-value store in
// "<container>/KeyValueStore.dat". Documents and the key-value file are replaced whole, so a kill
// never leaves a torn copy.
//
// Asynchronous document calls return at once (false only when the side refuses) and run on the one
// worker thread, which writes their out values and then posts the document's status (and progress,
// state) through Setup::post; the caller reads out values only after the status arrived. Paths are
// relative to the documents folder; "..", absolute paths and anything resolving outside it end with
// error 1. Document calls come from one thread (the main thread); the hooks from any thread.
//
//   LocalCloud cloud({folder, [](const char* method, const std::string& text) { ... }});
//   long id = cloud.Prepare("save.dat", false);
//   cloud.Write(id, bytes.data(), bytes.size()); // later: "DocumentStatusDidChange" "<id>.1.-1"
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/LocalCloud/CloudMessages.h"
#include "Platform/LocalCloud/LocalCloudTypes.h"

class SerialWorker;
class LocalKeyValueStore;
struct LocalCloudOutcome;

class LocalCloud
{
  public:
    // Posts (method name, text) to the game object "NimbexManager"; called on any thread.
    typedef std::function<void(const char* method, const std::string& text)> Poster;
    struct Setup
    {
        std::string container; // created when missing
        Poster post;           // null drops every message
    };

    explicit LocalCloud(const Setup& setup);
    ~LocalCloud(); // runs the calls still queued, then saves the key-value store
    LocalCloud(const LocalCloud&) = delete;
    LocalCloud& operator=(const LocalCloud&) = delete;

    // Configuration.
    void SetPersistentDataPath(const std::string& path);
    void SetLocalFallbackPath(const std::string& path);
    // The fallback path when one is set, else the persistent data path.
    std::string LocalDirectoryPath() const;
    // The folder documents live in: "<container>/Documents", or the container with UseCloudRootPath.
    std::string CloudDirectoryPath() const;
    void UseCloudRootPath(bool useRoot);
    void IgnoreHiddenFiles(bool ignore);
    void SetLocalToCloudPolicy(bool copy);
    void StartMetadataPolling();
    void SetMetadataShouldMessage(bool message);
    void SetKeyValueShouldMessage(bool message);
    bool IsContainerAvailable() const;
    bool IsStoreAvailable() const;
    void ResetUbiquityStatus();

    // Documents: an id per prepared path (the same while it stays prepared), ended by one Dismiss per Prepare.
    long Prepare(const std::string& path, bool folder);
    void Dismiss(long id);
    bool GetExistence(long id, uint8_t* exists);
    bool Delete(long id, uint8_t* deleted);
    bool Write(long id, const void* bytes, size_t length);
    bool Open(long id);
    bool Create(long id);
    // Creates the document (or folder) when it is missing, then opens it; reports as Open does.
    bool CreateOrOpen(long id);
    // The prepared item's state flags now: closed until an open succeeded, then normal or in conflict.
    // False for an id that is not prepared.
    bool GetState(long id, long* state);
    bool GetModificationDate(long id, int64_t* seconds);
    bool Copy(long id, const std::string& destination, bool overwrite);
    bool Move(long id, const std::string& destination, bool overwrite);
    bool HasConflictVersions(long id, uint8_t* conflicts);
    bool FetchAllVersions(long id, CloudVersionsRecord* record);
    bool OpenVersion(long id, const void* identifier, size_t length);
    bool PickVersion(long id, const void* identifier, size_t length, const std::string& versionsHash);
    bool CopyCloudToLocal(long id, bool overwrite);
    bool CopyLocalToCloud(long id, bool overwrite);
    // What the last successful open of id read (contents or folder listing), copied into a malloc'd
    // buffer; -1 when there is none.
    long ReadContents(long id, void** buffer);

    LocalKeyValueStore& Store() { return *m_Store; }

    // Test hooks: another device, and a side that stays silent or refuses.
    // Adds a conflict version with these contents; a missing document is created with them instead.
    void OtherDeviceWritesConflict(const std::string& path, const std::string& contents, uint64_t modificationTime);
    // Changes (or, with type none, deletes) a key and reports it when key-value messages are on.
    void OtherDeviceSetsKey(const std::string& key, const CloudValue& value);
    // Replaces (or, with remove, deletes) a document and reports it when document messages are on.
    void OtherDeviceChangesFile(const std::string& path, const std::string& contents, bool remove);
    void SetModificationTime(const std::string& path, int64_t seconds);
    void SetSilent(bool silent);     // calls run but report nothing
    void SetRefusing(bool refusing); // asynchronous calls return false
    void SetContainerAvailable(bool available);
    void SetStoreAvailable(bool available);
    int ResetCount() const;
    bool LocalToCloudPolicy() const;
    // "Prepare <path>", "Dismiss <id>", "<Call> <id>" in call order.
    std::vector<std::string> CallLog() const;
    void Drain();

  private:
    struct Item;
    struct Version;
    // Runs on the worker with the item's path resolved inside the documents folder.
    typedef std::function<LocalCloudOutcome(const Item& item, const std::string& full)> Work;

    bool Start(const char* call, long id, bool progress, Work work);
    LocalCloudOutcome OpenItem(long id, const Item& item, const std::string& full);
    static LocalCloudOutcome CreateItem(const Item& item, const std::string& full);
    void Post(const char* method, const std::string& text);
    std::string DocumentsFolder() const;
    // False for a path that leaves the documents folder, and for one naming the folder itself unless
    // folderItself.
    bool Resolve(const std::string& relative, std::string* full, bool folderItself = false) const;
    std::string VersionsHash(const std::string& path) const; // under m_Mutex
    LocalCloudOutcome CopyOrMove(const Item& item, const std::string& full, const std::string& destination,
                                 bool overwrite, bool move);
    void ForgetVersions(const std::string& path);
    void MoveVersions(const std::string& from, const std::string& to);

    Setup m_Setup;
    mutable std::mutex m_Mutex;
    std::map<long, std::shared_ptr<Item>> m_Items;
    std::map<std::string, long> m_IdsByPath;
    std::map<long, std::string> m_Opened;
    std::map<std::string, std::vector<Version>> m_Conflicts; // by document path
    std::map<std::string, uint64_t> m_Generations;           // by document path, the current version's
    std::vector<std::string> m_CallLog;
    long m_NextId = 1;
    std::string m_PersistentDataPath;
    std::string m_LocalFallbackPath;
    bool m_UseRoot = false;
    bool m_IgnoreHidden = false;
    bool m_LocalToCloud = false;
    bool m_Polling = false;
    bool m_MetadataMessages = false;
    bool m_KeyValueMessages = false;
    bool m_ContainerAvailable = true;
    bool m_StoreAvailable = true;
    bool m_Silent = false;
    bool m_Refusing = false;
    int m_ResetCount = 0;
    std::unique_ptr<LocalKeyValueStore> m_Store;
    std::unique_ptr<SerialWorker> m_Worker; // last: joined first
};
