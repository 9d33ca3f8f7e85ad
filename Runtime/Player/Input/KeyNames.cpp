/*
 * Builds two maps, code to name and name to code, and answers lookups in both directions.
 * InitializeKeyNames fills the code map from the fixed table and from numbered runs for digits,
 * letters, function keys, mouse and joystick buttons, then derives the name map by walking the
 * finished code map. Both lookups test the map pointer first, so before the build and after
 * CleanupKeyNames they give 0 or the empty string. There is no locking, so building and cleanup
 * must not overlap a lookup.
 */
#include "Runtime/Player/Input/KeyNames.h"

#include <map>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"

namespace
{
typedef std::map<int, std::string> CodeToNameMap;
typedef std::map<std::string, int> NameToCodeMap;

CodeToNameMap* s_CodeToName = nullptr;
NameToCodeMap* s_NameToCode = nullptr;
bool s_KeyNamesInitialized = false;

// One row of the fixed table; name points at a string literal, and the build copies it into a
// std::string.
struct FixedKeyName
{
    int code;
    const char* name;
};

// The named keys not made by formula; "down" appears twice, as in the table it mirrors.
const FixedKeyName kFixedKeyNames[] = {
    {8, "backspace"},
    {9, "tab"},
    {12, "clear"},
    {13, "return"},
    {19, "pause"},
    {27, "escape"},
    {32, "space"},
    {33, "!"},
    {34, "\""},
    {35, "#"},
    {36, "$"},
    {38, "&"},
    {39, "'"},
    {40, "("},
    {41, ")"},
    {42, "*"},
    {43, "+"},
    {44, ","},
    {45, "-"},
    {46, "."},
    {47, "/"},
    {58, ":"},
    {59, ";"},
    {60, "<"},
    {61, "="},
    {62, ">"},
    {63, "?"},
    {64, "@"},
    {91, "["},
    {92, "\\"},
    {93, "]"},
    {94, "^"},
    {95, "_"},
    {96, "`"},
    {127, "delete"},
    {266, "[.]"},
    {267, "[/]"},
    {268, "[*]"},
    {269, "[-]"},
    {270, "[+]"},
    {271, "enter"},
    {272, "equals"},
    {273, "up"},
    {274, "down"},
    {275, "right"},
    {276, "left"},
    {274, "down"},
    {277, "insert"},
    {278, "home"},
    {279, "end"},
    {280, "page up"},
    {281, "page down"},
    {300, "numlock"},
    {301, "caps lock"},
    {302, "scroll lock"},
    {303, "right shift"},
    {304, "left shift"},
    {305, "right ctrl"},
    {306, "left ctrl"},
    {307, "right alt"},
    {308, "left alt"},
    {309, "right cmd"},
    {310, "left cmd"},
    {311, "left super"},
    {312, "right super"},
    {313, "alt gr"},
    {314, "compose"},
    {315, "help"},
    {316, "print screen"},
    {317, "sys req"},
    {318, "break"},
    {319, "menu"},
    {320, "power"},
    {321, "euro"},
    {322, "undo"},
};

// KeyCodeToName returns a reference, so a miss needs a string that outlives the call; a temporary
// would dangle.
const std::string& EmptyName()
{
    static const std::string empty;
    return empty;
}
} // namespace

void InitializeKeyNames()
{
    if (s_KeyNamesInitialized)
        return;
    s_KeyNamesInitialized = true;
    s_CodeToName = NORVO_NEW(CodeToNameMap, kMemInput);
    s_NameToCode = NORVO_NEW(NameToCodeMap, kMemInput);
    CodeToNameMap& codeToName = *s_CodeToName;

    // insert() keeps the first name of a code, as a repeated code in the table must.
    for (const FixedKeyName& key : kFixedKeyNames)
        codeToName.insert(std::make_pair(key.code, std::string(key.name)));
    for (int digit = 0; digit <= 9; ++digit)
    {
        // Digit 7 gives code 55 the name "7" and, below, code 263 the keypad name "[7]".
        codeToName.insert(std::make_pair(48 + digit, std::string(1, static_cast<char>('0' + digit))));
        codeToName.insert(std::make_pair(256 + digit, Format("[%d]", digit)));
    }
    // The character value is the code itself, 97 for 'a' up to 122 for 'z'.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        codeToName.insert(std::make_pair(static_cast<int>(letter), std::string(1, letter)));
    for (int world = 0; world <= 95; ++world)
        codeToName.insert(std::make_pair(160 + world, Format("world %d", world)));
    // f1 is 282 and f15 is 296, directly after "page down" at 281.
    for (int f = 1; f <= 15; ++f)
        codeToName.insert(std::make_pair(281 + f, Format("f%d", f)));
    for (int button = 0; button <= 6; ++button)
        codeToName.insert(std::make_pair(kMouseButtonKeyCodeBase + button, Format("mouse %d", button)));

    for (int joystick = 0; joystick < 12; ++joystick)
    {
        for (int button = 0; button < kJoystickButtonsPerJoystick; ++button)
        {
            // Joystick 2, button 3 gives 330 + 20 * 2 + 3 = 373. The last code, joystick 11 button
            // 19, is 569, one below kKeyCodeCount, so a change to either loop bound must keep to
            // that limit.
            int code = kJoystickButtonKeyCodeBase + kJoystickButtonsPerJoystick * joystick + button;
            std::string name = joystick == 0 ? Format("joystick button %d", button)
                                             : Format("joystick %d button %d", joystick, button);
            codeToName[code] = name;
        }
    }

    s_NameToCode->clear();
    // The walk goes up by code and assigns, so if two codes ever shared a name, the higher code
    // would win the reverse lookup.
    for (const auto& entry : codeToName)
        (*s_NameToCode)[entry.second] = entry.first;
}

void CleanupKeyNames()
{
    NORVO_DELETE(s_CodeToName, kMemInput);
    NORVO_DELETE(s_NameToCode, kMemInput);
    // The lookups test these pointers rather than the flag, so they must be null once the maps are
    // gone.
    s_CodeToName = nullptr;
    s_NameToCode = nullptr;
    s_KeyNamesInitialized = false;
}

int KeyNameToKeyCode(const std::string& name)
{
    if (!s_NameToCode)
        return 0;
    NameToCodeMap::const_iterator found = s_NameToCode->find(name);
    return found == s_NameToCode->end() ? 0 : found->second;
}

// The reference points into the map and stays valid until CleanupKeyNames; copy the string to keep
// it longer.
const std::string& KeyCodeToName(int code)
{
    if (!s_CodeToName)
        return EmptyName();
    CodeToNameMap::const_iterator found = s_CodeToName->find(code);
    return found == s_CodeToName->end() ? EmptyName() : found->second;
}
