#include "Libraries/Nimbex/NimbexPluginFunctions.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "Libraries/Nimbex/NimbexCloud.h"
#include "Platform/LocalCloud/LocalCloud.h"
#include "Platform/LocalCloud/LocalKeyValueStore.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
bool Refuse(const char* function, const char* what)
{
    NORVO_ERROR(Format("%s: %s; nothing was done", function, what).c_str());
    return false;
}

char* MallocText(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

bool SetValue(const char* function, const char* key, const CloudValue& value)
{
    if (!key)
        return Refuse(function, "the key is null");
    GetNimbexCloud().Store().Set(key, value);
    return true;
}
} // namespace

bool CloudDataSetInt(const char* key, int32_t value)
{
    CloudValue stored;
    stored.type = kCloudValueInt;
    stored.intValue = value;
    return SetValue("CloudDataSetInt", key, stored);
}

bool CloudDataSetFloat(const char* key, float value)
{
    CloudValue stored;
    stored.type = kCloudValueFloat;
    stored.floatValue = value;
    return SetValue("CloudDataSetFloat", key, stored);
}

bool CloudDataSetString(const char* key, const char* value)
{
    if (!value)
        return Refuse("CloudDataSetString", "the value is null");
    CloudValue stored;
    stored.type = kCloudValueString;
    stored.stringValue = value;
    return SetValue("CloudDataSetString", key, stored);
}

bool CloudDataGetInt(const char* key, int32_t* value)
{
    if (!key || !value)
        return Refuse("CloudDataGetInt", "the key or the value's address is null");
    const CloudValue stored = GetNimbexCloud().Store().Get(key);
    if (stored.type == kCloudValueInt)
        *value = stored.intValue;
    else if (stored.type == kCloudValueFloat)
        *value = static_cast<int32_t>(stored.floatValue);
    else
        return false;
    return true;
}

bool CloudDataGetFloat(const char* key, float* value)
{
    if (!key || !value)
        return Refuse("CloudDataGetFloat", "the key or the value's address is null");
    const CloudValue stored = GetNimbexCloud().Store().Get(key);
    if (stored.type == kCloudValueFloat)
        *value = stored.floatValue;
    else if (stored.type == kCloudValueInt)
        *value = static_cast<float>(stored.intValue);
    else
        return false;
    return true;
}

bool CloudDataGetString(const char* key, char** value)
{
    if (!key || !value)
        return Refuse("CloudDataGetString", "the key or the text's address is null");
    const CloudValue stored = GetNimbexCloud().Store().Get(key);
    if (stored.type != kCloudValueString)
        return false;
    *value = MallocText(stored.stringValue);
    return *value != nullptr;
}

bool CloudDataHasKey(const char* key)
{
    if (!key)
        return Refuse("CloudDataHasKey", "the key is null");
    return GetNimbexCloud().Store().Has(key);
}

bool CloudDataDeleteKey(const char* key)
{
    if (!key)
        return Refuse("CloudDataDeleteKey", "the key is null");
    GetNimbexCloud().Store().Delete(key);
    return true;
}

bool CloudDataDeleteAll()
{
    GetNimbexCloud().Store().DeleteAll();
    return true;
}

bool CloudDataSave()
{
    return GetNimbexCloud().Store().Save();
}

void CloudDataSetShouldMessage(bool message)
{
    GetNimbexCloud().SetKeyValueShouldMessage(message);
}

void CloudDataSetCallbackPointer(void (*callback)(const char* text))
{
    SetNimbexCallback(kNimbexKeyValue, callback);
}

bool GetUbiquitousStoreAvailability()
{
    return GetNimbexCloud().IsStoreAvailable();
}

int32_t PrepareCloudItem(const char* path, bool isFolder)
{
    if (!path)
    {
        Refuse("PrepareCloudItem", "the path is null");
        return 0;
    }
    return static_cast<int32_t>(GetNimbexCloud().Prepare(path, isFolder));
}

void DismissCloudItem(int32_t id)
{
    GetNimbexCloud().Dismiss(id);
}

bool GetCloudItemExistence(int32_t id, uint8_t* exists)
{
    return exists ? GetNimbexCloud().GetExistence(id, exists)
                  : Refuse("GetCloudItemExistence", "the answer's address is null");
}

bool DeleteCloudItem(int32_t id, uint8_t* deleted)
{
    return deleted ? GetNimbexCloud().Delete(id, deleted) : Refuse("DeleteCloudItem", "the answer's address is null");
}

bool WriteCloudItemContents(const void* bytes, int32_t length, int32_t id)
{
    if (length < 0 || (!bytes && length > 0))
        return Refuse("WriteCloudItemContents", "the contents are null or of negative length");
    return GetNimbexCloud().Write(id, bytes, size_t(length));
}

bool OpenCloudItem(int32_t id)
{
    return GetNimbexCloud().Open(id);
}

bool CreateCloudItem(int32_t id)
{
    return GetNimbexCloud().Create(id);
}

bool CreateOrOpenCloudItem(int32_t id)
{
    return GetNimbexCloud().CreateOrOpen(id);
}

bool GetCloudItemState(int32_t id, int32_t* state)
{
    if (!state)
        return Refuse("GetCloudItemState", "the answer's address is null");
    long flags = 0;
    if (!GetNimbexCloud().GetState(id, &flags))
        return false;
    *state = static_cast<int32_t>(flags);
    return true;
}

bool GetCloudItemModificationDate(int32_t id, int64_t* seconds)
{
    return seconds ? GetNimbexCloud().GetModificationDate(id, seconds)
                   : Refuse("GetCloudItemModificationDate", "the answer's address is null");
}

bool CopyCloudItem(int32_t id, const char* destination, bool overwrite)
{
    return destination ? GetNimbexCloud().Copy(id, destination, overwrite)
                       : Refuse("CopyCloudItem", "the destination is null");
}

bool MoveCloudItem(int32_t id, const char* destination, bool overwrite)
{
    return destination ? GetNimbexCloud().Move(id, destination, overwrite)
                       : Refuse("MoveCloudItem", "the destination is null");
}

bool CloudItemHasConflictVersions(int32_t id, uint8_t* conflicts)
{
    return conflicts ? GetNimbexCloud().HasConflictVersions(id, conflicts)
                     : Refuse("CloudItemHasConflictVersions", "the answer's address is null");
}

bool CloudItemFetchAllVersions(int32_t id, CloudVersionsRecord* record)
{
    return record ? GetNimbexCloud().FetchAllVersions(id, record)
                  : Refuse("CloudItemFetchAllVersions", "the record's address is null");
}

bool OpenCloudItemWithVersionIdentifier(int32_t id, const void* identifier, int32_t length)
{
    if (length < 0 || (!identifier && length > 0))
        return Refuse("OpenCloudItemWithVersionIdentifier", "the identifier is null or of negative length");
    return GetNimbexCloud().OpenVersion(id, identifier, size_t(length));
}

bool PickCloudItemWithVersionIdentifier(int32_t id, const void* identifier, int32_t length, const char* versionsHash)
{
    if (length < 0 || (!identifier && length > 0) || !versionsHash)
        return Refuse("PickCloudItemWithVersionIdentifier", "the identifier or the versions hash is null");
    return GetNimbexCloud().PickVersion(id, identifier, size_t(length), versionsHash);
}

bool CopyCloudToLocalItem(int32_t id, bool overwrite)
{
    return GetNimbexCloud().CopyCloudToLocal(id, overwrite);
}

bool CopyLocalToCloudItem(int32_t id, bool overwrite)
{
    return GetNimbexCloud().CopyLocalToCloud(id, overwrite);
}

int32_t ReadCloudItemContents(int32_t id, void** buffer)
{
    if (!buffer)
    {
        Refuse("ReadCloudItemContents", "the buffer's address is null");
        return -1;
    }
    const long count = GetNimbexCloud().ReadContents(id, buffer);
    if (count > INT32_MAX)
    {
        std::free(*buffer);
        *buffer = nullptr;
        Refuse("ReadCloudItemContents", "the contents pass 2 GB");
        return -1;
    }
    return static_cast<int32_t>(count);
}

void SetPersistentDataPath(const char* path)
{
    if (path)
        GetNimbexCloud().SetPersistentDataPath(path);
    else
        Refuse("SetPersistentDataPath", "the path is null");
}

void SetLocalFallbackPath(const char* path)
{
    if (path)
        GetNimbexCloud().SetLocalFallbackPath(path);
    else
        Refuse("SetLocalFallbackPath", "the path is null");
}

bool GetLocalDirectoryPath(char** path)
{
    if (!path)
        return Refuse("GetLocalDirectoryPath", "the text's address is null");
    *path = MallocText(GetNimbexCloud().LocalDirectoryPath());
    return *path != nullptr;
}

bool GetCloudDirectoryPath(char** path)
{
    if (!path)
        return Refuse("GetCloudDirectoryPath", "the text's address is null");
    *path = MallocText(GetNimbexCloud().CloudDirectoryPath());
    return *path != nullptr;
}

void UseCloudRootPath(bool useRoot)
{
    GetNimbexCloud().UseCloudRootPath(useRoot);
}

void IgnoreHiddenFiles(bool ignore)
{
    GetNimbexCloud().IgnoreHiddenFiles(ignore);
}

void SetCloudDocumentLocalToCloudPolicy(bool copy)
{
    GetNimbexCloud().SetLocalToCloudPolicy(copy);
}

void CloudMetadataStartPolling()
{
    GetNimbexCloud().StartMetadataPolling();
}

void CloudMetadataSetShouldMessage(bool message)
{
    GetNimbexCloud().SetMetadataShouldMessage(message);
}

void SetStateChangeCallbackPointer(void (*callback)(const char* text))
{
    SetNimbexCallback(kNimbexDocumentState, callback);
}

void SetStatusChangeCallbackPointer(void (*callback)(const char* text))
{
    SetNimbexCallback(kNimbexDocumentStatus, callback);
}

void SetProgressChangeCallbackPointer(void (*callback)(const char* text))
{
    SetNimbexCallback(kNimbexDocumentProgress, callback);
}

void CloudMetadataSetCallbackPointer(void (*callback)(const char* text))
{
    SetNimbexCallback(kNimbexMetadata, callback);
}

bool GetUbiquitousContainerAvailability()
{
    return GetNimbexCloud().IsContainerAvailable();
}

void ResetUbiquityStatus()
{
    GetNimbexCloud().ResetUbiquityStatus();
}
