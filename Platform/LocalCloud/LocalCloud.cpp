/*
 * Plays a cloud container in a local folder. Prepare gives a path an id, and calls on that id go
 * through Start, which queues the work on one serial worker, resolves the path there and posts the
 * outcome as messages. Settings, items, opened contents and version records are shared with the
 * worker under m_Mutex, which is not recursive and is not held while work touches the disk or
 * while Start's job posts messages. Calls that return true have only been queued; their results
 * count once the status message arrives.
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

namespace
{
const char kDocumentsFolder[] = "/Documents";
const char kKeyValueFile[] = "/KeyValueStore.dat";
} // namespace

LocalCloud::LocalCloud(const Setup& setup)
    : m_Setup(setup), m_Store(new LocalKeyValueStore(setup.container + kKeyValueFile)), m_Worker(new SerialWorker)
{
    // DocumentsFolder is used without the lock here, as no other thread can know the object yet.
    CreateDirectoryRecursive(DocumentsFolder());
}

LocalCloud::~LocalCloud()
{
    // The worker goes first, so no queued call is still running when the store is saved and the
    // members are destroyed.
    m_Worker.reset();
    m_Store->Save();
}

// Without a post function in the setup, messages are dropped silently.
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

// Reads m_UseRoot without locking, so callers hold m_Mutex; locking it here would deadlock them.
std::string LocalCloud::DocumentsFolder() const
{
    return m_UseRoot ? m_Setup.container : m_Setup.container + kDocumentsFolder;
}

// Turns a path relative to the documents folder into a full one and refuses what would leave that
// folder. The result is to be used only when true is returned, since *full is filled in before the
// last checks. Takes m_Mutex for a moment, so it must not be called with it held.
bool LocalCloud::Resolve(const std::string& relative, std::string* full, bool folderItself) const
{
    if (!relative.empty() && relative[0] == '/')
        return false;
    // Any ".." part is refused, even where the path as a whole would stay inside.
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
    // weakly_canonical follows links in the part that exists and accepts a remainder that does
    // not, so a document still to be created can be checked too.
    const std::string canonicalRoot = fs::weakly_canonical(root, error).string();
    const std::string canonical = fs::weakly_canonical(*full, error).string();
    if (error)
        return false;
    // "", "." or "a/.." name the documents folder itself: deleting, writing or copying onto such a
    // document would take the whole folder with it.
    if (canonical == canonicalRoot)
        return folderItself;
    // The separator after the root is checked as well: with the root "/c/Documents",
    // "/c/Documents2/x" has the same beginning but is refused.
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

// Calls already queued are affected too, because their paths are resolved when they run. The
// folder is created at once, so that the new root exists before the lock is released.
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

// Counts uses per path: preparing "a" twice returns the same id with a count of 2, and two Dismiss
// calls are needed to release it. The folder flag of the first call stays in force. Paths are
// compared as text, so "a" and "./a" get separate ids.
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
    // At the last use the path, the opened contents and the item go together. The item goes last,
    // because its path is needed to find the first entry. Preparing the path again gives a new id.
    m_IdsByPath.erase(found->second->path);
    m_Opened.erase(id);
    m_Items.erase(found);
}

// Runs work for a prepared item on the worker. False means that nothing was queued and no message
// will come. The work is called without m_Mutex, so it can lock the mutex itself.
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
        // A copy, so the queued work keeps its path and kind even if the item is dismissed before
        // it runs.
        item = *found->second;
    }
    // Only a listing may name the documents folder itself (the empty path names the root).
    const bool listing = item.folder && std::strcmp(call, "Open") == 0;
    m_Worker->Post(
        [this, id, progress, item, work, listing]
        {
            // Availability and path are checked when the job runs, and the work is skipped if
            // either fails; the failure still ends in a status message.
            LocalCloudOutcome outcome;
            std::string full;
            if (!IsContainerAvailable())
                outcome.error = kCloudErrorContainerUnavailable;
            else if (!Resolve(item.path, &full, listing))
                outcome.error = kCloudErrorInvalidPath;
            else
                outcome = work(item, full);
            {
                // In silent mode the work has been done by now and only its messages are held
                // back.
                std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_Silent)
                    return;
            }
            // The work is already complete here; the two steps only give the receiver progress to
            // show, and a failed call reports none.
            if (progress && outcome.success)
            {
                Post("DocumentProgressDidChange", FormatDocumentProgress(id, 0.5f));
                Post("DocumentProgressDidChange", FormatDocumentProgress(id, 1.0f));
            }
            // The status message is sent last, so it marks the end of the call and the receiver
            // already has the state.
            if (outcome.reportState)
                Post("DocumentStateDidChange", FormatDocumentState(id, outcome.state));
            Post("DocumentStatusDidChange", FormatDocumentStatus(id, outcome.success, outcome.error));
        });
    return true;
}

// The answer is written through the pointer on the worker, so it must stay valid until the status
// message; the other calls with a result pointer that go through Start need the same.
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
                     // Without this, a new document at the same path would inherit the conflicts
                     // and generation of the deleted one. ForgetVersions locks m_Mutex, so it must
                     // not be held here.
                     ForgetVersions(item.path);
                     *deleted = 1;
                     return Succeeded();
                 });
}

bool LocalCloud::Write(long id, const void* bytes, size_t length)
{
    // A null pointer is accepted with length 0, which writes an empty document.
    if (!bytes && length)
        return false;
    // Copied before returning, so the caller can reuse its buffer while the write is still queued.
    std::string contents(static_cast<const char*>(bytes), length);
    return Start("Write", id, false,
                 [this, contents](const Item& item, const std::string& full)
                 {
                     if (item.folder || item.path.empty())
                         return Failed(kCloudErrorInvalidPath);
                     if (!CreateParent(full) || !WriteFileAtomically(full, contents))
                         return Failed(kCloudErrorIO);
                     std::lock_guard<std::mutex> lock(m_Mutex);
                     // Counted only after a successful write; a path without a record starts from
                     // 0, so its first write makes it 1.
                     ++m_Generations[item.path];
                     return Succeeded();
                 });
}

// Reads a document, or encodes the listing of a folder, and keeps the bytes in m_Opened under the
// id. Runs on the worker without the lock and takes it only for short steps, since file access may
// be slow.
LocalCloudOutcome LocalCloud::OpenItem(long id, const Item& item, const std::string& full)
{
    // A document is opened at every start: what a write killed before its rename left beside the
    // document goes then, whether or not the document is written again.
    if (!item.folder)
        RemoveAbandonedTemporaries(full);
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
        // The file system promises no order, so sorting by the bytes of the name makes the listing
        // repeatable.
        std::sort(entries.begin(), entries.end(),
                  [](const CloudListingEntry& a, const CloudListingEntry& b) { return a.name < b.name; });
        contents = EncodeListing(entries);
    }
    else if (!ReadWhole(full, contents))
        return Failed(kCloudErrorIO);
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Storing the contents now would leave them in m_Opened under an id that can no longer be
    // dismissed.
    if (!m_Items.count(id))
        return Failed(kCloudErrorUnspecified); // dismissed while it ran
    m_Opened[id] = contents;
    LocalCloudOutcome outcome = Succeeded();
    outcome.reportState = true;
    // The state is taken under the same lock that stores the contents, so the two belong together.
    outcome.state = m_Conflicts[item.path].empty() ? kCloudStateNormal : kCloudStateInConflict;
    return outcome;
}

// Leaves a document that is already there untouched: AnyExists stops the empty write, so creating
// cannot wipe its contents. Parent folders are made as needed.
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

// Check, creation and opening are one queued job, so no other queued call can come between them
// and the caller gets a single status message. If creation fails, its error is the answer and
// nothing is opened.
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

// Answers at once on the calling thread and posts no message. An item is closed until an open has
// stored its contents, so a call still queued does not count; an unknown id returns false and
// leaves *state alone.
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

// Shared by Copy and Move, with the destination resolved on the worker like the source. A copy
// returns early, so the version records of the source stay with it.
LocalCloudOutcome LocalCloud::CopyOrMove(const Item& item, const std::string& full, const std::string& destination,
                                         bool overwrite, bool move)
{
    std::string target;
    if (destination.empty() || !Resolve(destination, &target))
        return Failed(kCloudErrorInvalidPath);
    // Without this check, moving an item onto its own path with overwrite set would delete it
    // below, before the rename.
    if (target == full)
        return Failed(kCloudErrorExists);
    if (!move)
        return CopyItem(full, target, item.folder, overwrite);
    if (!Exists(full, item.folder))
        return Failed(kCloudErrorNotFound);
    if (AnyExists(target) && !overwrite)
        return Failed(kCloudErrorExists);
    std::error_code error;
    // The target is cleared first because a rename does not replace a folder that has contents.
    fs::remove_all(target, error);
    if (!CreateParent(target))
        return Failed(kCloudErrorIO);
    fs::rename(full, target, error);
    if (error)
        return Failed(kCloudErrorIO);
    // Done only once the rename has succeeded, so a failed move keeps the records at the old path.
    // The prepared item keeps its path too: its id goes on naming the place the document left.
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

// The destination takes over the conflicts and continues the count of the source: from generation
// 3 it becomes 4, whatever it held before. Both values are copied before the old entries are
// erased.
void LocalCloud::MoveVersions(const std::string& from, const std::string& to)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Conflicts[to] = m_Conflicts[from];
    m_Generations[to] = m_Generations[from] + 1;
    m_Conflicts.erase(from);
    m_Generations.erase(from);
}
