#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

#include <cstdint>
#include <string>

namespace
{
// Short ASCII strings are copied unit by unit instead of through the runtime's UTF-8 conversion.
const int kDirectCopyMaxLength = 256;

// Every unit of the text: a surrogate pair as its one character, an unpaired surrogate as U+FFFD, and a null
// as a null, so that a managed string that is not well-formed UTF-16 still reaches native code whole (the
// runtime's own conversion answers nothing at all for it, and stops at a null).
std::string Utf16ToUtf8(const mono_unichar2* chars, int length)
{
    std::string utf8;
    utf8.reserve(static_cast<size_t>(length > 0 ? length : 0) * 3);
    for (int i = 0; i < length; ++i)
    {
        uint32_t c = chars[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (chars[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80)
            utf8 += static_cast<char>(c);
        else if (c < 0x800)
        {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

MonoString* OrEmpty(MonoString* string)
{
    return string ? string : mono_string_empty(mono_domain_get());
}
} // namespace

namespace Scripting
{
// An empty text is the runtime's one shared empty string, so a binding that answers "" every frame (no
// composition, no typed input) allocates nothing.
ScriptingString* StringToManaged(const char* utf8)
{
    if (!utf8 || *utf8 == '\0')
        return mono_string_empty(mono_domain_get());
    return OrEmpty(mono_string_new(mono_domain_get(), utf8));
}

ScriptingString* StringToManagedWithLength(const char* utf8, size_t byteCount)
{
    if (!utf8 || byteCount == 0)
        return mono_string_empty(mono_domain_get());
    return OrEmpty(mono_string_new_len(mono_domain_get(), utf8, static_cast<unsigned>(byteCount)));
}

ScriptingString* StringToManagedUtf16(const uint16_t* utf16)
{
    if (!utf16)
        return mono_string_empty(mono_domain_get());
    return OrEmpty(mono_string_from_utf16(const_cast<mono_unichar2*>(utf16)));
}

bool CopyShortAsciiString(ScriptingString* string, char* buffer, size_t capacity)
{
    if (!string || capacity == 0)
        return false;
    const int length = mono_string_length(string);
    if (length < 0 || static_cast<size_t>(length) >= capacity)
        return false;
    const mono_unichar2* chars = mono_string_chars(string);
    for (int i = 0; i < length; ++i)
    {
        if (chars[i] >= 128)
            return false;
        buffer[i] = static_cast<char>(chars[i]);
    }
    buffer[length] = '\0';
    return true;
}

std::string ManagedStringToStdString(ScriptingString* string)
{
    if (!string)
        return std::string();
    char ascii[kDirectCopyMaxLength + 1];
    if (CopyShortAsciiString(string, ascii, sizeof(ascii)))
        return std::string(ascii, static_cast<size_t>(mono_string_length(string)));
    return Utf16ToUtf8(mono_string_chars(string), mono_string_length(string));
}

ScriptingArray* CreateArray(ScriptingClass* elementClass, int, size_t length)
{
    return mono_array_new(mono_domain_get(), elementClass, length);
}

ScriptingArray* CreateArray2D(ScriptingClass* elementClass, size_t length0, size_t length1)
{
    uintptr_t lengths[2] = {length0, length1};
    return mono_array_new_full(mono_domain_get(), mono_array_class_get(elementClass, 2), lengths, nullptr);
}

ScriptingArray* CreateArray3D(ScriptingClass* elementClass, size_t length0, size_t length1, size_t length2)
{
    uintptr_t lengths[3] = {length0, length1, length2};
    return mono_array_new_full(mono_domain_get(), mono_array_class_get(elementClass, 3), lengths, nullptr);
}

ScriptingClass* GetArrayClass(ScriptingClass* elementClass, int rank)
{
    return mono_array_class_get(elementClass, static_cast<uint32_t>(rank));
}

ScriptingClass* GetArrayElementClass(ScriptingClass* arrayClass)
{
    return mono_class_get_element_class(arrayClass);
}

int GetArrayElementSize(ScriptingClass* arrayClass)
{
    return mono_class_array_element_size(mono_class_get_element_class(arrayClass));
}

size_t GetArrayLength(ScriptingArray* array)
{
    return array ? mono_array_length(array) : 0;
}

void* GetArrayElementPtr(ScriptingArray* array, size_t index, int elementSize)
{
    return mono_array_addr_with_size(array, elementSize, index);
}

ScriptingObject* GetArrayObjectElement(ScriptingArray* array, size_t index)
{
    return *reinterpret_cast<MonoObject**>(mono_array_addr_with_size(array, sizeof(MonoObject*), index));
}

void SetArrayObjectElement(ScriptingArray* array, size_t index, ScriptingObject* value)
{
    mono_gc_wbarrier_set_arrayref(array, mono_array_addr_with_size(array, sizeof(MonoObject*), index), value);
}
} // namespace Scripting
