#pragma once
// Codes and records the local cloud shares with the plug-in functions over it.
#include <cstdint>

// A document status's error; 1 to 4 mean what the managed side's own codes mean.
enum LocalCloudError : int
{
    kCloudErrorNone = -1,
    kCloudErrorUnspecified = 0,
    kCloudErrorInvalidPath = 1, // null, absolute, "..", or resolving outside the container
    kCloudErrorNotFound = 2,
    kCloudErrorExists = 3,
    kCloudErrorIO = 4,
    kCloudErrorContainerUnavailable = 6, // the container cannot be reached now
    kCloudErrorVersionsChanged = 7,      // the versions hash no longer names the document's versions
    kCloudErrorUnknownVersion = 8,
};

// Kinds of "FileDidChange" entries.
enum LocalCloudChangeKind : int
{
    kCloudChangeUpdated = 0,
    kCloudChangeAdded = 1,
    kCloudChangeRemoved = 2,
};

// Kinds of key-value entries, as change messages code them.
enum LocalCloudValueType : int
{
    kCloudValueNone = 0,
    kCloudValueInt = 1,
    kCloudValueFloat = 2,
    kCloudValueString = 3,
};

// "KeyValueStoreDidChangeExternally" reasons.
enum LocalCloudChangeReason : int
{
    kCloudReasonServerChange = 0,
    kCloudReasonInitialSync = 1,
    kCloudReasonQuotaViolation = 2,
    kCloudReasonAccountChange = 3,
};

// Document state flags ("DocumentStateDidChange").
enum LocalCloudDocumentState : long
{
    kCloudStateNormal = 0,
    kCloudStateClosed = 1,
    kCloudStateInConflict = 2,
};

// What CloudItemFetchAllVersions fills: six words, every block allocated with malloc and released by
// the caller (the hash, each identifier and the four arrays).
struct CloudVersionsRecord
{
    char* versionsHash; // 32 lower-case hexadecimal digits
    uint8_t** identifiers;
    int32_t* identifierLengths;
    uint64_t* modificationTimes; // seconds after 1970-01-01 00:00:00 UTC
    uint8_t* conflicts;          // not 0: an unresolved conflict version
    intptr_t count;
};
