#pragma once
// One value of the user-defaults store: a number carrying the platform's type code, or a text.
#include <cstdint>
#include <string>

struct UserDefaultsValue
{
    // Number type codes: 'i' 32-bit integer, 'q' 64-bit integer, 'c' boolean, 'f' float, 'd' double;
    // 's' marks a text.
    char typeCode = 's';
    int64_t integer = 0; // integer codes
    double real = 0.0;   // 'f' and 'd'
    std::string text;    // 's'

    bool IsString() const { return typeCode == 's'; }
    bool IsReal() const { return typeCode == 'f' || typeCode == 'd'; }
    bool IsNumber() const { return !IsString(); }

    // The platform number's intValue and floatValue (a number only).
    int32_t IntValue() const;
    float FloatValue() const;

    bool operator==(const UserDefaultsValue& other) const;
};
