/*
 * Describes each math type to the transfer system as a list of named fields. A transfer calls the
 * static Transfer of the matching traits, which passes the members by reference, so the same code
 * can fill them or store them. The constants shared by all of these types come from one base, and
 * a type whose memory order differs from its stream order overrides them. The order of the calls
 * is the stream order, so reordering them changes the data format.
 */
#pragma once
// Serialized forms of the math value types: "Vector2f", "Vector3f", "Vector4f", "Quaternionf" (floats
// "x", "y", "z", "w"), "Matrix4x4f" (sixteen floats "e00".."e33" row by row) and "ColorRGBA" (floats
// "r", "g", "b", "a"), "AABB" ("m_Center" then "m_Extent"). Included by SerializeTraits.h only.
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#if __has_include("Runtime/Foundation/Math/ColorRGBAf.h")
#include "Runtime/Foundation/Math/ColorRGBAf.h"
// Set only when the colour header exists, so the ColorRGBAf traits at the end drop out of a build
// without it.
#define NORVO_SERIALIZE_HAS_COLOR 1
#endif

// Shared constants for structs made of floats alone. The minimum stream size equals sizeof(T),
// which holds only while T has no padding or extra members: three floats give 12 bytes for
// Vector3f.
template <class T> struct SerializeTraitsBaseForFloatStruct
{
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = true;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = sizeof(T);
};

template <> struct SerializeTraits<Vector2f> : SerializeTraitsBaseForFloatStruct<Vector2f>
{
    // Guards the inherited kIsMemcpyable and kMinimumStreamBytes: a padded or extended struct
    // would no longer match its two streamed floats, and the build stops here instead.
    static_assert(sizeof(Vector2f) == 8, "packed floats expected");
    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction> static void Transfer(Vector2f& data, TransferFunction& transfer)
    {
        // Set before the fields, as a property of the whole struct rather than of one component.
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
    }
};

template <> struct SerializeTraits<Vector3f> : SerializeTraitsBaseForFloatStruct<Vector3f>
{
    static_assert(sizeof(Vector3f) == 12, "packed floats expected");
    static const char* GetTypeString() { return "Vector3f"; }
    template <class TransferFunction> static void Transfer(Vector3f& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
    }
};

template <> struct SerializeTraits<Vector4f> : SerializeTraitsBaseForFloatStruct<Vector4f>
{
    static_assert(sizeof(Vector4f) == 16, "packed floats expected");
    static const char* GetTypeString() { return "Vector4f"; }
    template <class TransferFunction> static void Transfer(Vector4f& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
};

template <> struct SerializeTraits<Quaternionf> : SerializeTraitsBaseForFloatStruct<Quaternionf>
{
    // Has the same size and field names as Vector4f, so only the type string tells the two apart
    // in serialized form.
    static_assert(sizeof(Quaternionf) == 16, "packed floats expected");
    static const char* GetTypeString() { return "Quaternionf"; }
    template <class TransferFunction> static void Transfer(Quaternionf& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
};

// Row by row: "eRC" is the element in row R, column C (storage index C * 4 + R).
template <> struct SerializeTraits<Matrix4x4f> : SerializeTraitsBaseForFloatStruct<Matrix4x4f>
{
    // Hides the base's true. Memory runs column by column and the stream row by row, so a raw copy
    // would transpose the matrix: "e01" is second in the stream but sits at storage index 4.
    static constexpr bool kIsMemcpyable = false;
    static const char* GetTypeString() { return "Matrix4x4f"; }
    template <class TransferFunction> static void Transfer(Matrix4x4f& data, TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
        {
            // The name index follows the stream order: row 2, column 1 gives 2 * 4 + 1 = 9, which
            // is "e21". Get takes care of the different storage order.
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(data.Get(row, column), kNames[row * 4 + column]);
        }
    }
};

// Two nested three-float vectors, 12 + 12 = 24 bytes, with the centre first. The flow style flag
// is not added here; the Vector3f traits add it for their own fields.
template <> struct SerializeTraits<AABB> : SerializeTraitsBaseForFloatStruct<AABB>
{
    static_assert(sizeof(AABB) == 24, "packed floats expected");
    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction> static void Transfer(AABB& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.m_Center, "m_Center");
        transfer.Transfer(data.m_Extent, "m_Extent");
    }
};

#ifdef NORVO_SERIALIZE_HAS_COLOR
// The unpacked colour: four floats, 16 bytes, against the 4 bytes of ColorRGBA32 under the same
// type name. The two forms cannot be read as each other without conversion.
template <> struct SerializeTraits<ColorRGBAf> : SerializeTraitsBaseForFloatStruct<ColorRGBAf>
{
    static_assert(sizeof(ColorRGBAf) == 16, "packed floats expected");
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> static void Transfer(ColorRGBAf& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        // Each component carries the hide flag itself, unlike the components of the vector types
        // above.
        transfer.Transfer(data.r, "r", kHideInEditorMask);
        transfer.Transfer(data.g, "g", kHideInEditorMask);
        transfer.Transfer(data.b, "b", kHideInEditorMask);
        transfer.Transfer(data.a, "a", kHideInEditorMask);
    }
};
#endif
