/*
 * Builds property-list values, looks up and replaces dictionary entries, and converts values to
 * integers and flags. Dictionaries are plain vectors searched from the front, which preserves
 * insertion order at the cost of linear lookups.
 */
#include "Platform/Notifications/PropertyListValue.h"

#include <cstdint>
#include <cstdlib>

PropertyListValue PropertyListValue::String(const std::string& text)
{
    PropertyListValue value;
    value.kind = kString;
    value.text = text;
    return value;
}

PropertyListValue PropertyListValue::Integer(int64_t integer, char typeCode)
{
    PropertyListValue value;
    value.kind = kNumber;
    value.typeCode = typeCode;
    value.integer = integer;
    return value;
}

PropertyListValue PropertyListValue::Bool(bool flag)
{
    return Integer(flag ? 1 : 0, 'c');
}

PropertyListValue PropertyListValue::Dictionary()
{
    PropertyListValue value;
    value.kind = kDictionary;
    return value;
}

// The pointer refers into `entries`, so a later Set that adds a key may invalidate it.
const PropertyListValue* PropertyListValue::Find(const std::string& key) const
{
    for (const auto& entry : entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

void PropertyListValue::Set(const std::string& key, const PropertyListValue& value)
{
    for (auto& entry : entries)
        if (entry.first == key)
        {
            // Replacing in place keeps the key's original position and keeps keys unique.
            entry.second = value;
            return;
        }
    entries.emplace_back(key, value);
}

bool PropertyListValue::BoolValue() const
{
    return IntValue() != 0;
}

int32_t PropertyListValue::IntValue() const
{
    // strtol reads a leading number and ignores what follows: "12abc" gives 12, and "abc" gives 0.
    if (kind == kString)
        return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
    if (kind != kNumber)
        return 0;
    if (typeCode == 'f' || typeCode == 'd')
    {
        // Saturated, as a number out of the range has no 32-bit value; NaN is 0.
        if (!(real == real))
            return 0;
        // Converting a double outside the integer range is undefined in C++, so the limits are
        // returned before the cast; 3e9 gives 2147483647.
        if (real >= 2147483647.0)
            return INT32_MAX;
        if (real <= -2147483648.0)
            return INT32_MIN;
        // The fraction is dropped towards zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<int32_t>(real);
    }
    return static_cast<int32_t>(integer);
}
