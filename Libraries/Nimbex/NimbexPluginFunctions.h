#pragma once
// The C functions of the Nimbex cloud plug-in, exported from the program by name for managed code
// that imports them from "__Internal". Texts are 8-bit zero-terminated; returned texts and buffers are
// malloc'd and released by the caller with FreeMemory. Asynchronous document calls answer true when
// started and later post "DocumentStatusDidChange" to "NimbexManager"; their out values are written
// before that message. Null or negative arguments are reported and answered with false (or -1).
// Main thread.
#include <cstdint>

struct CloudVersionsRecord;

#define NIMBEX_EXPORT __attribute__((visibility("default"), used))

extern "C"
{
    // Key-value store.
    NIMBEX_EXPORT bool CloudDataSetInt(const char* key, int32_t value);
    NIMBEX_EXPORT bool CloudDataSetFloat(const char* key, float value);
    NIMBEX_EXPORT bool CloudDataSetString(const char* key, const char* value);
    NIMBEX_EXPORT bool CloudDataGetInt(const char* key, int32_t* value);
    NIMBEX_EXPORT bool CloudDataGetFloat(const char* key, float* value);
    NIMBEX_EXPORT bool CloudDataGetString(const char* key, char** value);
    NIMBEX_EXPORT bool CloudDataHasKey(const char* key);
    NIMBEX_EXPORT bool CloudDataDeleteKey(const char* key);
    NIMBEX_EXPORT bool CloudDataDeleteAll();
    NIMBEX_EXPORT bool CloudDataSave();
    NIMBEX_EXPORT void CloudDataSetShouldMessage(bool message);
    // Key-value changes from elsewhere go to the callback instead of "NimbexManager" (null: messages).
    NIMBEX_EXPORT void CloudDataSetCallbackPointer(void (*callback)(const char* text));
    NIMBEX_EXPORT bool GetUbiquitousStoreAvailability();

    // Documents.
    NIMBEX_EXPORT int32_t PrepareCloudItem(const char* path, bool isFolder);
    NIMBEX_EXPORT void DismissCloudItem(int32_t id);
    NIMBEX_EXPORT bool GetCloudItemExistence(int32_t id, uint8_t* exists);
    NIMBEX_EXPORT bool DeleteCloudItem(int32_t id, uint8_t* deleted);
    NIMBEX_EXPORT bool WriteCloudItemContents(const void* bytes, int32_t length, int32_t id);
    NIMBEX_EXPORT bool OpenCloudItem(int32_t id);
    NIMBEX_EXPORT bool CreateCloudItem(int32_t id);
    // Creates the item when it is missing, then opens it.
    NIMBEX_EXPORT bool CreateOrOpenCloudItem(int32_t id);
    // The item's state flags now (0 normal, 1 closed, 2 in conflict); false for an id not prepared.
    NIMBEX_EXPORT bool GetCloudItemState(int32_t id, int32_t* state);
    NIMBEX_EXPORT bool GetCloudItemModificationDate(int32_t id, int64_t* seconds);
    NIMBEX_EXPORT bool CopyCloudItem(int32_t id, const char* destination, bool overwrite);
    NIMBEX_EXPORT bool MoveCloudItem(int32_t id, const char* destination, bool overwrite);
    NIMBEX_EXPORT bool CloudItemHasConflictVersions(int32_t id, uint8_t* conflicts);
    NIMBEX_EXPORT bool CloudItemFetchAllVersions(int32_t id, CloudVersionsRecord* record);
    NIMBEX_EXPORT bool OpenCloudItemWithVersionIdentifier(int32_t id, const void* identifier, int32_t length);
    NIMBEX_EXPORT bool PickCloudItemWithVersionIdentifier(int32_t id, const void* identifier, int32_t length,
                                                          const char* versionsHash);
    NIMBEX_EXPORT bool CopyCloudToLocalItem(int32_t id, bool overwrite);
    NIMBEX_EXPORT bool CopyLocalToCloudItem(int32_t id, bool overwrite);
    // The byte count of what the last successful open read, or -1.
    NIMBEX_EXPORT int32_t ReadCloudItemContents(int32_t id, void** buffer);

    // Configuration.
    NIMBEX_EXPORT void SetPersistentDataPath(const char* path);
    NIMBEX_EXPORT void SetLocalFallbackPath(const char* path);
    NIMBEX_EXPORT bool GetLocalDirectoryPath(char** path);
    NIMBEX_EXPORT bool GetCloudDirectoryPath(char** path);
    NIMBEX_EXPORT void UseCloudRootPath(bool useRoot);
    NIMBEX_EXPORT void IgnoreHiddenFiles(bool ignore);
    NIMBEX_EXPORT void SetCloudDocumentLocalToCloudPolicy(bool copy);
    NIMBEX_EXPORT void CloudMetadataStartPolling();
    NIMBEX_EXPORT void CloudMetadataSetShouldMessage(bool message);
    // Each report goes to its callback, on the main thread, instead of to "NimbexManager"; null sends
    // it as a message again.
    NIMBEX_EXPORT void SetStateChangeCallbackPointer(void (*callback)(const char* text));
    NIMBEX_EXPORT void SetStatusChangeCallbackPointer(void (*callback)(const char* text));
    NIMBEX_EXPORT void SetProgressChangeCallbackPointer(void (*callback)(const char* text));
    NIMBEX_EXPORT void CloudMetadataSetCallbackPointer(void (*callback)(const char* text));
    NIMBEX_EXPORT bool GetUbiquitousContainerAvailability();
    NIMBEX_EXPORT void ResetUbiquityStatus();
}
