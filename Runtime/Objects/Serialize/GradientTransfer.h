/*
 * Gives gradients and their packed colours a serialized form in which one Transfer body serves
 * both reading and writing. The Gradient traits forward to Gradient::Transfer, which walks the key
 * slots in a fixed order, and each packed colour passes through a 32-bit word. Work needed only
 * after loading, such as unpacking and checking the counts, sits behind IsReading().
 */
#pragma once
// Serialized form of gradients, "GradientNEW": "key0".."key7" (packed "ColorRGBA" version 2, "rgba"),
// "ctime0".."ctime7", "atime0".."atime7" ("UInt16"), "m_NumColorKeys", "m_NumAlphaKeys" ("UInt8"),
// every node with meta flag 1, then aligned.
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Gradient.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

// The packed colour: one 32-bit word r | g << 8 | b << 16 | a << 24, so the stream holds r, g, b, a.
template <> struct SerializeTraits<ColorRGBA32>
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = true;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(ColorRGBA32& color, TransferFunction& transfer)
    {
        // The float colour ColorRGBAf uses the type name "ColorRGBA" as well but sets no version;
        // version 2 marks the packed form.
        transfer.SetVersion(2);
        // The transfer works on a local copy, so a read must unpack it into the colour afterwards.
        // For example, r 1, g 2, b 3, a 4 is the word 0x04030201, and shifting it right by 8 gives
        // back g.
        uint32_t rgba = color.GetUInt32();
        transfer.Transfer(rgba, "rgba", kHideInEditorMask);
        if (transfer.IsReading())
            color = ColorRGBA32(uint8_t(rgba), uint8_t(rgba >> 8), uint8_t(rgba >> 16), uint8_t(rgba >> 24));
    }
};

template <> struct SerializeTraits<Gradient>
{
    static const char* GetTypeString() { return "GradientNEW"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    // Eight 4-byte colours, sixteen 2-byte times and two 1-byte counts: 32 + 32 + 2 = 66. The
    // padding from Align is not counted.
    static constexpr size_t kMinimumStreamBytes = 66;

    template <class TransferFunction> static void Transfer(Gradient& gradient, TransferFunction& transfer)
    {
        gradient.Transfer(transfer);
    }
};

template <class TransferFunction> void Gradient::Transfer(TransferFunction& transfer)
{
    static const char* const kKeyNames[kMaxKeys] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
    static const char* const kColorTimeNames[kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                          "ctime4", "ctime5", "ctime6", "ctime7"};
    static const char* const kAlphaTimeNames[kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                          "atime4", "atime5", "atime6", "atime7"};
    // All eight slots are transferred however many keys are in use, so the layout does not depend
    // on the counts. The three loops stay separate because the stream holds all colours, then all
    // colour times, then all alpha times.
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_Keys[i], kKeyNames[i], kHideInEditorMask);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i], kHideInEditorMask);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i], kHideInEditorMask);
    transfer.Transfer(m_NumColorKeys, "m_NumColorKeys", kHideInEditorMask);
    transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys", kHideInEditorMask);
    // The two count bytes leave the data at 66 bytes; from an aligned start, this pads it to 68.
    transfer.Align();
    // Stored counts outside 2..8 would make evaluation read outside the key slots.
    if (transfer.IsReading())
        ValidateKeyCounts();
}
