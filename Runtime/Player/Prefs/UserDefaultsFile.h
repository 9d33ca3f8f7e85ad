#pragma once
// The text form of the user-defaults file, one entry a line:
//
//   NorvoUserDefaults 1
//   <type code> <key> <value>
//   ...
//   end <entry count>
//
// Type codes as in UserDefaultsValue. Key and text values are escaped: every byte outside '!'..'~', and
// '%' itself, becomes "%XX" (two uppercase hex digits), so a field never holds a space or a line break
// and an empty field is simply empty. Integers are decimal; 'f' is written with 9 and 'd' with 17
// significant digits, which read back to the same bits ("nan" and "inf" included). The closing line
// makes a truncated file detectable.
#include <map>
#include <string>

#include "Runtime/Player/Prefs/UserDefaultsValue.h"

typedef std::map<std::string, UserDefaultsValue> UserDefaultsEntries;

std::string EncodeUserDefaults(const UserDefaultsEntries& entries);
// False (entries emptied) when the text is not a complete, well-formed file: bad header, a bad or
// duplicate line, a missing or wrong closing line, or anything after it.
bool DecodeUserDefaults(const std::string& text, UserDefaultsEntries& entries);
