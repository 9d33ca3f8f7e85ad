/*
 * Finds tags in the text and turns each into a TextFormatChange, while a stack of open kinds
 * checks the nesting. ParseRichTextTags tries ReadTag at each "<"; ReadTag reads the name, then
 * passes a value to ApplyValue or a quad's attributes to ReadQuadAttributes. A "<" that forms no
 * tag stays plain text, but a well-formed closing tag that doesn't match the innermost open one
 * fails the whole text. Names and values pass through Ascii, which lowers their case, so matching
 * ignores case.
 */
#include "Runtime/MeshRendering/Renderers/Text/RichTextTags.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
const uint32_t kWhite = 0xFFFFFFFF;

// Each component must fit in 8 bits or it spills into its neighbour. Orange, 0xffa500 in the
// table, becomes 0xFF00A5FF here: the byte order is the reverse of the table's, with alpha on top.
uint32_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}

struct NamedColor
{
    const char* name;
    uint32_t rgb; // 0xrrggbb
};
// Names must be lower case, because the text is lowered before it is compared with them.
const NamedColor kNamedColors[] = {
    {"red", 0xff0000},    {"cyan", 0x00ffff},    {"blue", 0x0000ff},  {"darkblue", 0x0000a0}, {"lightblue", 0xadd8e6},
    {"purple", 0x800080}, {"yellow", 0xffff00},  {"lime", 0x00ff00},  {"fuchsia", 0xff00ff},  {"white", 0xffffff},
    {"silver", 0xc0c0c0}, {"grey", 0x808080},    {"black", 0x000000}, {"orange", 0xffa500},   {"brown", 0xa52a2a},
    {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000}, {"navy", 0x000080},     {"teal", 0x008080},
    {"aqua", 0x00ffff},   {"magenta", 0xff00ff},
};

enum Kind
{
    kNotATag,
    kBold,
    kItalic,
    kColor,
    kSize,
    kMaterial,
    kQuad,
};

uint16_t Lower(uint16_t c)
{
    return c >= 'A' && c <= 'Z' ? uint16_t(c - 'A' + 'a') : c;
}

bool IsLetter(uint16_t c)
{
    c = Lower(c);
    return c >= 'a' && c <= 'z';
}

int HexDigit(uint16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Gives one char per UTF-16 unit. Anything outside ASCII becomes "?", which no tag, attribute or
// colour name contains, so such text can't match by accident.
std::string Ascii(const uint16_t* text, int length)
{
    std::string out;
    for (int i = 0; i < length; ++i)
        out += text[i] < 128 ? char(Lower(text[i])) : '?';
    return out;
}

// The name from `at` on; attribute names ("x", "y", "width", "height") are no tags of their own.
Kind ReadName(const uint16_t* text, int length, int& at)
{
    int end = at;
    while (end < length && IsLetter(text[end]))
        ++end;
    // The whole run of letters is compared, so "bold" isn't taken for "b". The position moves past
    // the run even when the name is unknown.
    const std::string name = Ascii(text + at, end - at);
    at = end;
    if (name == "b")
        return kBold;
    if (name == "i")
        return kItalic;
    if (name == "color")
        return kColor;
    if (name == "size")
        return kSize;
    if (name == "material")
        return kMaterial;
    if (name == "quad")
        return kQuad;
    return kNotATag;
}

// Strips one pair of equal quotes around at least one character: "red" in quotes goes from length
// 5 to 3. An empty pair or mismatched quotes stay part of the value.
void Unquote(const uint16_t*& value, int& length)
{
    if (length >= 3 && (value[0] == '"' || value[0] == '\'') && value[length - 1] == value[0])
    {
        ++value;
        length -= 2;
    }
}

int ParseWhole(const uint16_t* value, int length)
{
    // Reads the leading number and ignores what follows, so "12px" gives 12; text without a number
    // gives 0.
    return std::atoi(Ascii(value, length).c_str());
}

float ParseFloat(const uint16_t* value, int length)
{
    // Stays 0 when no number can be read.
    float result = 0;
    std::sscanf(Ascii(value, length).c_str(), "%f", &result);
    return result;
}

int KindBit(Kind kind)
{
    switch (kind)
    {
    case kBold:
        return TextFormatChange::kBold;
    case kItalic:
        return TextFormatChange::kItalic;
    case kColor:
        return TextFormatChange::kColor;
    case kSize:
        return TextFormatChange::kSize;
    case kMaterial:
        return TextFormatChange::kMaterial;
    case kQuad:
        return TextFormatChange::kQuad;
    default:
        return 0;
    }
}

// Bold and italic never get here with a value, since ReadTag rejects them first. A value given
// directly to a quad matches no branch and is ignored. A size of 15 at scale 1.5 is 22.5, which
// rounds to 23.
void ApplyValue(Kind kind, const uint16_t* value, int length, float scale, TextFormatChange& change)
{
    Unquote(value, length);
    if (kind == kColor)
        change.color = ParseRichTextColor(value, length);
    else if (kind == kSize)
        change.size = int(std::floor(float(ParseWhole(value, length)) * scale + 0.5f));
    else if (kind == kMaterial)
        change.materialIndex = ParseWhole(value, length);
}

// Quad attributes "name=value" separated by spaces, up to the closing ">"; false when malformed.
bool ReadQuadAttributes(const uint16_t* text, int length, int& at, float scale, TextFormatChange& change)
{
    while (at < length && text[at] != '>')
    {
        if (text[at] == ' ')
        {
            ++at;
            continue;
        }
        // Name, "=" and value must touch, because a space before "=" makes the tag malformed. A
        // value runs to the next space or ">", even inside quotes.
        int nameEnd = at;
        while (nameEnd < length && IsLetter(text[nameEnd]))
            ++nameEnd;
        const std::string name = Ascii(text + at, nameEnd - at);
        if (nameEnd >= length || text[nameEnd] != '=')
            return false;
        int valueEnd = nameEnd + 1;
        while (valueEnd < length && text[valueEnd] != ' ' && text[valueEnd] != '>')
            ++valueEnd;
        const uint16_t* value = text + nameEnd + 1;
        int valueLength = valueEnd - nameEnd - 1;
        Unquote(value, valueLength);
        if (name == "color")
        {
            // Unlike the value form of other tags, each of these attributes sets its own bit, so
            // the change tells which ones the quad gave.
            change.color = ParseRichTextColor(value, valueLength);
            change.attributes |= TextFormatChange::kColor;
        }
        else if (name == "size")
        {
            change.size = int(std::floor(float(ParseWhole(value, valueLength)) * scale + 0.5f));
            change.attributes |= TextFormatChange::kSize;
        }
        else if (name == "material")
        {
            change.materialIndex = ParseWhole(value, valueLength);
            change.attributes |= TextFormatChange::kMaterial;
        }
        else if (name == "x" || name == "y" || name == "width" || name == "height")
            change.quadRect[name == "x"       ? 0
                            : name == "y"     ? 1
                            : name == "width" ? 2
                                              : 3] = ParseFloat(value, valueLength);
        else
            return false;
        at = valueEnd;
    }
    // On success the position rests on the ">", which ReadTag needs to measure the tag. Running
    // out of text first means the quad was never closed.
    return at < length;
}

// One tag at `start` (a "<"); false when it is not a tag.
bool ReadTag(const uint16_t* text, int length, int start, float scale, TextFormatChange& change, Kind& kind)
{
    int at = start + 1;
    change = TextFormatChange();
    change.position = start;
    change.closing = at < length && text[at] == '/';
    if (change.closing)
        ++at;
    kind = ReadName(text, length, at);
    // The length test also guards the reads of text[at] below. On failure the change may be partly
    // filled, so the caller has to discard it.
    if (kind == kNotATag || at >= length)
        return false;
    change.attributes = KindBit(kind);
    if (text[at] == '>')
    {
        // A colour, size or material tag needs its value; a quad may go without.
        if (!change.closing && (kind == kColor || kind == kSize || kind == kMaterial))
            return false;
    }
    else if (change.closing)
        return false;
    else if (text[at] == '=')
    {
        if (kind == kBold || kind == kItalic)
            return false;
        int end = at + 1;
        // A quad's value also ends at a space, since attributes may follow it; for other tags
        // spaces belong to the value.
        while (end < length && text[end] != '>' && !(kind == kQuad && text[end] == ' '))
            ++end;
        if (end >= length)
            return false;
        ApplyValue(kind, text + at + 1, end - at - 1, scale, change);
        at = end;
        if (kind == kQuad && !ReadQuadAttributes(text, length, at, scale, change))
            return false;
    }
    else if (kind == kQuad && text[at] == ' ')
    {
        if (!ReadQuadAttributes(text, length, at, scale, change))
            return false;
    }
    else
        return false;
    // Counts both brackets: for "<b>" at 10 the ">" is at 12, giving 3.
    change.length = at - start + 1;
    return true;
}
} // namespace

uint32_t ParseRichTextColor(const uint16_t* value, int length)
{
    if (length > 0 && value[0] == '#')
    {
        int digits[8];
        const int count = length - 1;
        // Other digit counts give white, as does a non-hex character further down.
        if (count != 3 && count != 4 && count != 6 && count != 8)
            return kWhite;
        for (int i = 0; i < count; ++i)
            if ((digits[i] = HexDigit(value[i + 1])) < 0)
                return kWhite;
        // Alpha starts at 255 and is replaced when a fourth component is given. A short digit is
        // multiplied by 17 to repeat it, so "#f80" gives 255, 136, 0; long forms join pairs, so
        // "#ff8000" gives 255, 128, 0.
        uint32_t bytes[4] = {0, 0, 0, 255};
        for (int i = 0; i < count / (count <= 4 ? 1 : 2); ++i)
            bytes[i] = count <= 4 ? uint32_t(digits[i] * 17) : uint32_t(digits[2 * i] * 16 + digits[2 * i + 1]);
        return Rgba(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    const std::string name = Ascii(value, length);
    for (const NamedColor& named : kNamedColors)
        if (name == named.name)
            return Rgba(named.rgb >> 16, (named.rgb >> 8) & 0xFF, named.rgb & 0xFF, 255);
    return kWhite;
}

bool ParseRichTextTags(const uint16_t* text, int length, float scale, std::vector<TextFormatChange>& changes)
{
    // Entries before this index belong to the caller. Both failure paths cut the list back to it,
    // so no partial result remains.
    const size_t first = changes.size();
    std::vector<Kind> open;
    for (int i = 0; i < length; ++i)
    {
        if (text[i] != '<')
            continue;
        TextFormatChange change;
        Kind kind = kNotATag;
        // Moves on by one character, so in "<<b>" the second "<" is still tried.
        if (!ReadTag(text, length, i, scale, change, kind))
            continue;
        if (change.closing)
        {
            // "<b><i></b>" fails here because italic is on top. A closing quad tag fails too
            // unless it matches, and quads are never pushed.
            if (open.empty() || open.back() != kind)
            {
                changes.resize(first);
                return false;
            }
            open.pop_back();
        }
        else if (kind != kQuad)
            open.push_back(kind);
        changes.push_back(change);
        // A quad has no closing tag in the text, so a zero-length closing change is added right
        // after it. A quad at 4 with length 6 gets its closing change at 10.
        if (kind == kQuad && !change.closing)
        {
            TextFormatChange closing;
            closing.position = i + change.length;
            closing.length = 0;
            closing.attributes = TextFormatChange::kQuad;
            closing.closing = true;
            changes.push_back(closing);
        }
        // Lands on the ">", and the loop's increment steps past it.
        i += change.length - 1;
    }
    // A tag left open at the end fails the whole text, just like a wrong closing tag.
    if (!open.empty())
    {
        changes.resize(first);
        return false;
    }
    return true;
}
