#include "Runtime/Objects/Core/InternedName.h"

#include <cstring>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

namespace
{
// Shared copies of common names; aligned so that bit 0 of their address is free for the tag.
alignas(4) const char kSharedEmpty[] = "";
alignas(4) const char kSharedTextMesh[] = "TextMesh";
const char* const kSharedNames[] = {kSharedEmpty, kSharedTextMesh};

// Label then count, in front of the characters.
const size_t kHeaderSize = 8;

inline uint32_t* HeaderOf(uintptr_t word)
{
    return reinterpret_cast<uint32_t*>((word & ~static_cast<uintptr_t>(1)) - kHeaderSize);
}

inline uint32_t* CountOf(uintptr_t word)
{
    return HeaderOf(word) + 1;
}

uintptr_t MakeWord(const char* text, MemLabel label)
{
    if (!text)
        text = kSharedEmpty;
    for (const char* shared : kSharedNames)
        if (std::strcmp(text, shared) == 0)
            return reinterpret_cast<uintptr_t>(shared);

    size_t length = std::strlen(text);
    char* block = static_cast<char*>(NORVO_MALLOC(label, length + kHeaderSize + 1));
    const uint32_t header[2] = {static_cast<uint32_t>(label), 1u};
    std::memcpy(block, header, sizeof(header));
    std::memcpy(block + kHeaderSize, text, length + 1);
    return reinterpret_cast<uintptr_t>(block + kHeaderSize) | 1u;
}

void AddReference(uintptr_t word)
{
    if (word & 1u)
        __atomic_fetch_add(CountOf(word), 1u, __ATOMIC_SEQ_CST);
}
} // namespace

InternedName::InternedName() : m_Word(reinterpret_cast<uintptr_t>(kSharedEmpty)) {}

InternedName::InternedName(const InternedName& other) : m_Word(other.m_Word)
{
    AddReference(m_Word);
}

InternedName& InternedName::operator=(const InternedName& other)
{
    Assign(other);
    return *this;
}

InternedName::~InternedName()
{
    Release();
}

void InternedName::Assign(const char* text, MemLabel label)
{
    // The new value is made before the old one goes, so assigning a name its own characters is safe.
    uintptr_t word = MakeWord(text, label);
    Release();
    m_Word = word;
}

void InternedName::Assign(const InternedName& other)
{
    uintptr_t word = other.m_Word;
    AddReference(word);
    Release();
    m_Word = word;
}

void InternedName::Release()
{
    if (m_Word & 1u)
    {
        uint32_t* header = HeaderOf(m_Word);
        if (__atomic_sub_fetch(CountOf(m_Word), 1u, __ATOMIC_SEQ_CST) == 0)
            NORVO_FREE(static_cast<MemLabel>(header[0]), header);
    }
    m_Word = 0;
}
