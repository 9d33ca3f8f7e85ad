#pragma once
// UTF-8 to UTF-16 for the text and sound code. Legal sequences are the shortest forms of code points up
// to 0x10FFFF; code points above 0xFFFF become surrogate pairs. The decoder never reads before the
// source cursor or at or past the source end, and never writes at or past the target end.
#include <cstddef>
#include <cstdint>
#include <vector>

enum UTF8ConversionResult
{
    kUTF8ConversionOK = 0,
    kUTF8SourceExhausted = 1, // the source ends inside a sequence
    kUTF8TargetExhausted = 2,
    kUTF8SourceIllegal = 3,
};

// Both cursors are left where the conversion stopped (at the start of the sequence that could not be
// converted). lenient: a decoded surrogate (0xD800..0xDFFF) or a value above 0x10FFFF is written as
// 0xFFFD instead of stopping with kUTF8SourceIllegal.
UTF8ConversionResult ConvertUTF8ToUTF16Units(const uint8_t** sourceStart, const uint8_t* sourceEnd,
                                             uint16_t** targetStart, uint16_t* targetEnd, bool lenient);

// Converts leniently into `target`, which must hold `length` units (never more are needed). On an
// illegal sequence *count is 0 and the result false; otherwise *count is the units written and the result
// true, also when the text ends inside a sequence (that partial sequence is dropped).
bool UTF8ToUTF16(const char* text, size_t length, uint16_t* target, size_t* count);
// The same into a growable array, sized to what was written (empty after an illegal sequence).
void UTF8ToUTF16Array(const char* text, size_t length, std::vector<uint16_t>& units);
