#pragma once
// The texts of the messages the local cloud posts to the game object "NimbexManager", and the folder
// listing it hands out. Numbers are written in the "C" locale whatever the process's locale is.
// Lengths in the key-value change text count UTF-16 units, the characters of the managed string the
// message becomes.
#include <string>
#include <vector>

#include "Platform/LocalCloud/LocalCloudTypes.h"

struct CloudValue
{
    int type = kCloudValueNone;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct CloudKeyChange
{
    std::string key;
    CloudValue oldValue;
    CloudValue newValue;
};

struct CloudFileChange
{
    std::string path;
    int kind = kCloudChangeUpdated;
};

struct CloudListingEntry
{
    bool folder = false;
    std::string name; // UTF-8
};

std::string FormatDocumentState(long id, long state);               // "%li.%li"
std::string FormatDocumentStatus(long id, bool success, int error); // "%li.%i.%i", error -1 for none
std::string FormatDocumentProgress(long id, float progress);        // "%li;%f"
std::string FormatKeyValueChange(int reason, const std::vector<CloudKeyChange>& changes);
std::string FormatFileChanges(const std::vector<CloudFileChange>& changes); // "n:path:kind:..."
// A value's text: decimal integer, shortest round-trip float, or the string itself.
std::string CloudValueText(const CloudValue& value);
// Little-endian 32-bit count, then per entry a folder byte, a little-endian 32-bit length and the name.
std::string EncodeListing(const std::vector<CloudListingEntry>& entries);
// Characters of the managed string made from UTF-8 text.
size_t Utf16Length(const std::string& utf8);
