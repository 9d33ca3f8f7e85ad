#pragma once
// A shader property named by a 32-bit id instead of its string. Ordinary names are numbered from 0
// in order of first registration; names of the device's built-in parameters get tagged ids
// (0x40000000 vector, 0x80000000 matrix, 0xC0000000 texture, plus the table index), which the
// property lookups read from the device directly. -1 means no name.
//
//     FastPropertyName mainTex;
//     mainTex.Init("_MainTex");
//
// The registry is process-wide, takes no lock (register from one thread at a time) and never
// shrinks; Cleanup frees it at shutdown, and ids are never reused, not even after Cleanup.
#include <cstdint>

enum FastPropertyTags : uint32_t
{
    kFastPropertyTagMask = 0xC0000000u,
    kFastPropertyIndexMask = 0x3FFFFFFFu,
    kFastPropertyVectorTag = 0x40000000u,
    kFastPropertyMatrixTag = 0x80000000u,
    kFastPropertyTexEnvTag = 0xC0000000u,
};

struct FastPropertyName
{
    int32_t index = -1;

    void Init(const char* name);
    const char* GetName() const { return GetName(index); }
    bool IsBuiltin() const { return IsBuiltin(index); }
    bool operator==(const FastPropertyName& other) const { return index == other.index; }
    bool operator<(const FastPropertyName& other) const { return index < other.index; }

    // "<noninit>" for -1 and for ordinary ids never issued.
    static const char* GetName(int32_t id);
    static bool IsBuiltin(int32_t id) { return id != -1 && static_cast<uint32_t>(id) > kFastPropertyIndexMask; }
    static uint32_t GetTag(int32_t id) { return static_cast<uint32_t>(id) & kFastPropertyTagMask; }
    static int GetBuiltinIndex(int32_t id)
    {
        return static_cast<int>(static_cast<uint32_t>(id) & kFastPropertyIndexMask);
    }
    // CRC-32 (IEEE) of the name, top four bits cleared.
    static uint32_t HashName(const char* name);
    // The id of a registered name with this hash (the last in name order), or -1.
    static int32_t FindByNameHash(uint32_t hash);
    static void Cleanup();
};

// The id of a name, registering it on first use.
int32_t GetPropertyID(const char* name);
