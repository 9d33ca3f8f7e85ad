/*
 * Lets the serializer read and write the pairs through nested Transfer calls: the map's traits
 * hand over the vector, and each element passes its code pair and then its amount.
 */
#pragma once
// A font's kerning pairs as stored: a "map" of ((first, second) code pair → amount). Kept and
// written back; the text code does not read them yet.
#include <cstdint>
#include <vector>

#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct FontKerningCodes
{
    uint16_t first = 0, second = 0;
    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};

struct FontKerningValue
{
    FontKerningCodes first;
    float second = 0;
    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};

struct FontKerningMap : std::vector<FontKerningValue>
{
};

// These traits present a plain vector as a map. Unlike a std::map, the vector itself neither sorts
// by key nor refuses a repeated pair, so code that looks up a pair cannot count on order or
// uniqueness.
template <> struct SerializeTraits<FontKerningMap>
{
    static const char* GetTypeString() { return "map"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(FontKerningMap& data, TransferFunction& transfer)
    {
        // The cast passes the base vector, whose elements carry their own Transfer.
        transfer.TransferSTLStyleArray(static_cast<std::vector<FontKerningValue>&>(data), kNoTransferMetaFlags);
    }
};
