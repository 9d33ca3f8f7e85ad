/*
 * Converts text between UTF-8 and UTF-16 and manages a buffer that is either owned or only pointed
 * at. The owned flag decides whether the buffer is deleted; owned buffers are allocated in one
 * place, which first drops the old text. Copying therefore turns a view into an owned text, while
 * moving hands over pointer and flag unchanged.
 */
#include "Runtime/IMGUI/UTF16String.h"

#include <cstring>
#include <vector>

namespace
{
// Picks the shortest form that holds the code: U+20AC lies above 0x7FF and becomes the three bytes
// E2 82 AC.
void AppendUTF8(std::string& out, uint32_t code)
{
    if (code < 0x80)
        out += char(code);
    else if (code < 0x800)
    {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    else
    {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Malformed bytes become U+FFFD rather than stopping the conversion.
std::vector<uint16_t> DecodeUTF8(const char* utf8)
{
    std::vector<uint16_t> units;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p)
    {
        uint32_t code = 0xFFFD;
        // The lead byte's high bits give the number of bytes to follow; -1 marks a byte that
        // cannot start a character, such as a stray 0x80.
        int extra = *p < 0x80 ? 0 : (*p >> 5) == 6 ? 1 : (*p >> 4) == 14 ? 2 : (*p >> 3) == 30 ? 3 : -1;
        if (extra < 0)
        {
            ++p;
        }
        else
        {
            code = extra == 0 ? *p : extra == 1 ? (*p & 0x1F) : extra == 2 ? (*p & 0x0F) : (*p & 0x07);
            ++p;
            for (int i = 0; i < extra; ++i, ++p)
            {
                // The terminating zero fails this test too, so a sequence cut short never reads
                // past the end. The offending byte is not skipped but decoded next as a start of
                // its own.
                if ((*p & 0xC0) != 0x80)
                {
                    code = 0xFFFD;
                    break;
                }
                code = (code << 6) | (*p & 0x3F);
            }
        }
        // Needs a surrogate pair: U+1F600 leaves 0xF600, which splits into D83D and DE00.
        if (code >= 0x10000)
        {
            code -= 0x10000;
            units.push_back(uint16_t(0xD800 + (code >> 10)));
            units.push_back(uint16_t(0xDC00 + (code & 0x3FF)));
        }
        else
            units.push_back(uint16_t(code));
    }
    return units;
}
} // namespace

UTF16String::UTF16String(const char* utf8)
{
    if (!utf8)
        return;
    const std::vector<uint16_t> units = DecodeUTF8(utf8);
    Assign(units.data(), int(units.size()));
}

UTF16String UTF16String::View(const uint16_t* text, int length)
{
    UTF16String view;
    // The cast is only for storage: with m_Owned false, Free leaves the caller's characters alone.
    view.m_Text = const_cast<uint16_t*>(text);
    view.m_Length = text && length > 0 ? length : 0;
    return view;
}

UTF16String UTF16String::Copy(const uint16_t* text, int length)
{
    UTF16String copy;
    copy.Assign(text, length);
    return copy;
}

UTF16String::UTF16String(const UTF16String& other)
{
    Assign(other.m_Text, other.m_Length);
}

UTF16String::UTF16String(UTF16String&& other) noexcept
    : m_Text(other.m_Text), m_Length(other.m_Length), m_Owned(other.m_Owned)
{
    // Emptied so that the two destructors do not delete the same buffer.
    other.m_Text = nullptr;
    other.m_Length = 0;
    other.m_Owned = false;
}

UTF16String& UTF16String::operator=(const UTF16String& other)
{
    if (this != &other)
    {
        // Copied before Free, because `other` may be a view into this very buffer. Clearing the
        // local copy afterwards keeps its destructor from deleting the buffer just taken over.
        UTF16String copy(other);
        Free();
        m_Text = copy.m_Text;
        m_Length = copy.m_Length;
        m_Owned = copy.m_Owned;
        copy.m_Text = nullptr;
        copy.m_Owned = false;
        copy.m_Length = 0;
    }
    return *this;
}

UTF16String::~UTF16String()
{
    Free();
}

void UTF16String::Assign(const uint16_t* text, int length)
{
    Free();
    if (!text || length <= 0)
        return;
    m_Text = new uint16_t[size_t(length)];
    std::memcpy(m_Text, text, size_t(length) * sizeof(uint16_t));
    m_Length = length;
    m_Owned = true;
}

void UTF16String::Free()
{
    if (m_Owned)
        delete[] m_Text;
    m_Text = nullptr;
    m_Length = 0;
    m_Owned = false;
}

std::string UTF16String::ToUTF8() const
{
    std::string out;
    for (int i = 0; i < m_Length; ++i)
    {
        uint32_t code = m_Text[i];
        // The bound on i + 1 is tested before the next unit is read. D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200, which is U+1F600.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < m_Length && m_Text[i + 1] >= 0xDC00 && m_Text[i + 1] < 0xE000)
        {
            code = 0x10000 + ((code - 0xD800) << 10) + (m_Text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUTF8(out, code);
    }
    return out;
}
