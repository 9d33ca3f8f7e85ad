/*
 * Checks the text form of user defaults in both directions: a map with awkward keys and extreme
 * values must decode to an equal map, and damaged texts must be refused with an empty result.
 * Number, Real and Text build single values so that the maps can be filled in one line per entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Runtime/Player/Prefs/UserDefaultsFile.h"

namespace
{
UserDefaultsValue Number(char code, int64_t integer)
{
    UserDefaultsValue v;
    v.typeCode = code;
    v.integer = integer;
    return v;
}

UserDefaultsValue Real(char code, double real)
{
    UserDefaultsValue v;
    v.typeCode = code;
    v.real = real;
    return v;
}

// Leaves typeCode at its default, which the expected line "s b hello" further down shows to be
// 's'.
UserDefaultsValue Text(const std::string& text)
{
    UserDefaultsValue v;
    v.text = text;
    return v;
}

TEST(PrefsFileFormat, AwkwardKeysAndValuesSurviveEncoding)
{
    UserDefaultsEntries entries;
    entries[""] = Text("");
    entries["with space\nand line"] = Text("value with %41 escapes % and\ttabs\r\n");
    // The explicit lengths 10 and 3 keep the zero bytes. Built from the bare literals, the key
    // would end at "nul" and the text would be empty.
    entries[std::string("nul\0inside", 10)] = Text(std::string("\0\xff\x80", 3));
    entries["end 3"] = Text("end 0"); // looks like the closing line once unescaped
    // This is -2147483648, written as a subtraction because the literal 2147483648 does not fit in
    // a 32-bit int.
    entries["i"] = Number('i', -2147483647 - 1);
    entries["q"] = Number('q', std::numeric_limits<int64_t>::min());
    entries["c"] = Number('c', 1);
    entries["f"] = Real('f', 0.1f);
    entries["d"] = Real('d', 0.1);
    entries["inf"] = Real('d', -std::numeric_limits<double>::infinity());
    entries["nan"] = Real('f', std::nan(""));
    entries["\xe2\x82\xac utf8"] = Text("\xf0\x9f\x98\x80");

    std::string text = EncodeUserDefaults(entries);
    UserDefaultsEntries decoded;
    ASSERT_TRUE(DecodeUserDefaults(text, decoded)) << text;
    // NaN is unequal to itself under plain ==, so this passes only if comparing entries treats the
    // two "nan" values as equal.
    EXPECT_EQ(entries, decoded);
    // Floats come back with the same bits.
    EXPECT_EQ(static_cast<double>(0.1f), decoded["f"].real);
}

TEST(PrefsFileFormat, DamagedTextsAreRejectedWhole)
{
    UserDefaultsEntries entries;
    entries["a"] = Number('i', 5);
    entries["b"] = Text("hello");
    const std::string good = EncodeUserDefaults(entries);
    // Pins the exact text, since several cases below are cut from it by position. The closing line
    // carries the entry count, here 2.
    ASSERT_EQ("NorvoUserDefaults 1\ni a 5\ns b hello\nend 2\n", good);

    struct Case
    {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"header only", "NorvoUserDefaults 1\n"},
        {"cut before closing line", good.substr(0, good.find("end"))},
        {"cut inside closing line", good.substr(0, good.size() - 2)},
        {"closing line without break", good.substr(0, good.size() - 1)},
        {"wrong count", "NorvoUserDefaults 1\ni a 5\nend 2\n"},
        {"trailing data", good + "i c 1\n"},
        {"wrong header", "NorvoUserDefaults 2\nend 0\n"},
        {"unknown code", "NorvoUserDefaults 1\nx a 5\nend 1\n"},
        {"bad integer", "NorvoUserDefaults 1\ni a 5x\nend 1\n"},
        {"empty integer", "NorvoUserDefaults 1\ni a \nend 1\n"},
        {"integer overflow", "NorvoUserDefaults 1\nq a 99999999999999999999\nend 1\n"},
        {"bad float", "NorvoUserDefaults 1\nf a 1.5.2\nend 1\n"},
        {"bad escape", "NorvoUserDefaults 1\ns a %4\nend 1\n"},
        {"lowercase escape", "NorvoUserDefaults 1\ns a %4a\nend 1\n"},
        {"raw tab", "NorvoUserDefaults 1\ns a x\ty\nend 1\n"},
        {"missing value field", "NorvoUserDefaults 1\ns a\nend 1\n"},
        {"duplicate key", "NorvoUserDefaults 1\ni a 1\ni a 2\nend 2\n"},
    };
    for (const Case& c : cases)
    {
        UserDefaultsEntries decoded;
        // The leftover entry proves that a failed decode also empties the map it was given.
        decoded["stale"] = Number('i', 1);
        EXPECT_FALSE(DecodeUserDefaults(c.text, decoded)) << c.what;
        EXPECT_TRUE(decoded.empty()) << c.what;
    }
}
} // namespace
