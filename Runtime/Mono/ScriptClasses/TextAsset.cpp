/*
 * Stores an asset's text and path and serialises them after the base's data. Text that is set
 * normally is checked as UTF-8 first and reduced to low bytes when the check fails; raw bytes skip
 * the check.
 */
#include "Runtime/Mono/ScriptClasses/TextAsset.h"

#include <cstdint>

#include "Runtime/Objects/Serialize/TransferImplement.h"

namespace
{
// What the runtime accepts as a string: well-formed UTF-8 without overlong forms or surrogates.
bool IsValidUtf8(const std::string& text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    while (p < end)
    {
        unsigned c = *p++;
        int extra = 0;
        // `minimum` is the smallest code point that needs this sequence length. E2 82 AC starts
        // with value 2, becomes 0x82 and then 0x20AC, which is above 0x800 and passes; C0 80 gives
        // 0, below 0x80, and fails as overlong.
        uint32_t value = 0, minimum = 0;
        if (c < 0x80)
            continue;
        if ((c & 0xE0) == 0xC0)
            extra = 1, value = c & 0x1F, minimum = 0x80;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, value = c & 0x0F, minimum = 0x800;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, value = c & 0x07, minimum = 0x10000;
        else
            return false;
        // A sequence cut off by the end of the text is invalid; testing first keeps p[i] within
        // the text.
        if (end - p < extra)
            return false;
        for (int i = 0; i < extra; ++i)
        {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (p[i] & 0x3F);
        }
        p += extra;
        // ED A0 80 decodes to 0xD800, a surrogate, and F4 90 80 80 to 0x110000, past the last code
        // point; both fail.
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
    }
    return true;
}
} // namespace

template <class TransferFunction> void TextAsset::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order of the serialised data, and it differs from the
    // members' declaration order.
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", 1);
    transfer.Transfer(m_PathName, "m_PathName", 1);
}

NORVO_IMPLEMENT_TRANSFER(TextAsset)
NORVO_IMPLEMENT_OBJECT_CLASS(TextAsset)

void TextAsset::SetScript(const std::string& text, bool keepBytes)
{
    if (keepBytes || IsValidUtf8(text))
    {
        m_Script = text;
        return;
    }
    m_Script.clear();
    // The bytes 'a', 0xFF, 'b' become "ab". Byte 127 is dropped here too, though valid text keeps
    // it.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 126)
            m_Script.push_back(c);
}

const std::string& TextAsset::GetScriptClassName() const
{
    // Static, because the caller gets a reference that must outlive the call.
    static const std::string empty;
    return empty;
}
