#pragma once
// One platform property-list value: a dictionary (keys in insertion order), an array, a text, bytes,
// a date (seconds since 2001-01-01 00:00 UTC) or a number carrying its platform type code ('c' bool,
// 'i' 32-bit, 'q' 64-bit, 's' 16-bit, 'f' float, 'd' double). Kind kNull is the platform's null
// marker object, which no conversion accepts.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PropertyListValue
{
    enum Kind
    {
        kDictionary,
        kArray,
        kString,
        kData,
        kDate,
        kNumber,
        kNull,
    };

    Kind kind = kNull;
    std::vector<std::pair<std::string, PropertyListValue>> entries; // dictionary
    std::vector<PropertyListValue> items;                           // array
    std::string text;                                               // string
    std::vector<uint8_t> bytes;                                     // data
    double seconds = 0.0;                                           // date
    char typeCode = 'i';                                            // number
    int64_t integer = 0;
    double real = 0.0;

    static PropertyListValue String(const std::string& text);
    static PropertyListValue Integer(int64_t value, char typeCode = 'i');
    static PropertyListValue Bool(bool value);
    static PropertyListValue Dictionary();

    // The entry under a key, or null when there is none (dictionaries only).
    const PropertyListValue* Find(const std::string& key) const;
    void Set(const std::string& key, const PropertyListValue& value);
    bool BoolValue() const;
    int32_t IntValue() const;
};
