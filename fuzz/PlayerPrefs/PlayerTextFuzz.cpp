// Outside text the player decodes: the preferences file and UTF-8 strings. A decoded file must encode
// back to a text that decodes to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Player/Prefs/UserDefaultsFile.h"
#include "Runtime/Player/Utility/UTF8Decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    UserDefaultsEntries entries;
    if (DecodeUserDefaults(text, entries))
    {
        UserDefaultsEntries again;
        if (!DecodeUserDefaults(EncodeUserDefaults(entries), again) || !(again == entries))
            std::abort();
    }

    std::vector<uint16_t> units(size);
    size_t count = 0;
    bool ok = UTF8ToUTF16(text.data(), size, units.data(), &count);
    if (count > size || (!ok && count != 0))
        std::abort();
    return 0;
}
