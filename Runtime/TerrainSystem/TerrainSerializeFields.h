#pragma once
// Field forms of the terrain's serialized layout that the general traits do not give: colours that
// carry the type name "ColorRGBA" as four plain floats or as one 32-bit word, without the math types'
// meta flags, and byte lists whose "Array" node (not the field) carries the align mark. Each wraps a
// reference to the member it transfers, so the members stay plain values.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct FloatColorField
{
    ColorRGBAf& color;
};

// Red in the lowest byte, alpha in the highest.
struct Color32Field
{
    ColorRGBA32& color;
};

struct AlignedBytesField
{
    std::vector<uint8_t>& bytes;
};

template <> struct SerializeTraits<FloatColorField>
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 16;
    template <class TransferFunction> static void Transfer(FloatColorField& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.color.r, "r");
        transfer.Transfer(data.color.g, "g");
        transfer.Transfer(data.color.b, "b");
        transfer.Transfer(data.color.a, "a");
    }
};

template <> struct SerializeTraits<Color32Field>
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 4;
    template <class TransferFunction> static void Transfer(Color32Field& data, TransferFunction& transfer)
    {
        uint32_t rgba = uint32_t(data.color.r) | uint32_t(data.color.g) << 8 | uint32_t(data.color.b) << 16 |
                        uint32_t(data.color.a) << 24;
        transfer.Transfer(rgba, "rgba");
        data.color = ColorRGBA32(uint8_t(rgba), uint8_t(rgba >> 8), uint8_t(rgba >> 16), uint8_t(rgba >> 24));
    }
};

template <> struct SerializeTraits<AlignedBytesField>
{
    static const char* GetTypeString() { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 4;
    template <class TransferFunction> static void Transfer(AlignedBytesField& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.bytes, kNoTransferMetaFlags);
        transfer.Align();
    }
};
