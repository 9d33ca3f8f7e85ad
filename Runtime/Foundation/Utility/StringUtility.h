#pragma once
// Character-string helpers shared by the whole engine. Comparisons are byte-oriented: only ASCII
// 'A'..'Z' fold to lower case, nothing else.
#include <cstddef>
#include <string>
#include <vector>

// 'A'..'Z' to lower case, every other byte unchanged.
inline char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c + ('a' - 'A')) : c;
}

// The text with 'A'..'Z' folded to lower case.
std::string ToLowerAscii(const std::string& text);

bool BeginsWith(const char* text, const char* prefix);
int StrICmp(const char* a, const char* b);
int StrCmp(const char* a, const char* b);

int StringToInt(const char* text);
std::string IntToString(int value);
// Sign, digits, optional '.' and digits; no exponent and no whitespace skipping.
// charactersUsed (may be null) receives the number of characters consumed.
float SimpleStringToFloat(const char* text, int* charactersUsed = nullptr);

// Converts count bytes from the first 2 * count characters. Reading stops at the end of the text:
// bytes the text is too short for are set to 0 and the answer is false.
bool HexStringToBytes(const char* text, size_t count, void* bytes);
std::string BytesToHexString(const void* bytes, size_t count);

std::string ConcatCStrings(const char* a, const char* b);
std::string StringPlusCString(const std::string& text, const char* c);

// The pieces between separators; empty pieces are left out.
std::vector<std::string> SplitString(const char* characters, size_t length, char separator);
