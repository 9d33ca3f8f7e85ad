#pragma once
// The records a procedural material keeps per input, as its files store them: a value of four floats
// and a texture, the items of an enumeration, and the input with its kit type, index, UIDs, range and
// the package output UIDs it changes. Also the 16-byte hash that names a material's cache folder.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class Texture2D;

// "set": stored as a vector, ascending, read back into the set.
template <> struct SerializeTraits<std::set<uint32_t>>
{
    static const char* GetTypeString() { return "set"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(std::set<uint32_t>& data, TransferFunction& transfer)
    {
        std::vector<uint32_t> values(data.begin(), data.end());
        transfer.TransferSTLStyleArray(values, kNoTransferMetaFlags);
        if (transfer.IsReading())
            data = std::set<uint32_t>(values.begin(), values.end());
    }
};

struct SubstanceHash128
{
    uint8_t bytes[16] = {};
    static const char* GetTypeString() { return "Hash128"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct SubstanceValue
{
    float scalar[4] = {};
    PPtr<Texture2D> texture;
    NORVO_DECLARE_SERIALIZE(SubstanceValue)
};

struct SubstanceEnumItem
{
    int32_t value = 0;
    std::string text;
    NORVO_DECLARE_SERIALIZE(SubstanceEnumItem)
};

// Input flag bits.
enum : uint32_t
{
    kSubstanceInputNoHint = 0x1,
    kSubstanceInputChanged = 0x2,
    kSubstanceInputCached = 0x4,
    kSubstanceInputPush = 0x8,
    kSubstanceInputRange = 0x10,
};

// The kit's input types the engine handles (see PKInputType).
enum : int32_t
{
    kSubstanceInputTypeImage = 5,
};

struct SubstanceInput
{
    std::string name;
    std::string label;
    std::string group;
    int32_t type = 1;
    SubstanceValue value;
    int32_t internalType = 0;
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    uint32_t currentIdentifier = 0; // run time: the UID after linking
    std::vector<std::string> componentLabels;
    float minimum;
    float maximum;
    float step = 0.0f;
    uint32_t flags = kSubstanceInputPush;
    std::set<uint32_t> alteredTexturesUID;
    std::vector<SubstanceEnumItem> enumValues;

    SubstanceInput();
    NORVO_DECLARE_SERIALIZE(SubstanceInput)
};

// The kit's integer kinds: 4 and 8-10 (one to four integers).
inline bool IsSubstanceIntegerType(int internalType)
{
    return internalType == 4 || (internalType >= 8 && internalType <= 10);
}

// Components of an internalType's value; 0 for kinds without a count (images and unknown kinds).
inline int SubstanceComponentCount(int internalType)
{
    if (internalType >= 0 && internalType <= 3)
        return internalType + 1;
    if (internalType == 4)
        return 1;
    if (internalType >= 8 && internalType <= 10)
        return internalType - 6;
    return 0;
}

// "$outputsize" and "$randomseed": the inputs a material may fix at link time.
inline bool IsLinkTimeConstantInput(const SubstanceInput& input)
{
    return input.name == "$outputsize" || input.name == "$randomseed";
}
