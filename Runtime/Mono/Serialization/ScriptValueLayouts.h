#pragma once
// Native stand-ins for the memory of the managed math records whose serialized form has no engine
// type here (Rect, Bounds, Color32, LayerMask); each has the managed layout and the engine's
// serialized form.
#include <cstdint>

#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct ScriptRect
{
    float x, y, width, height;
    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};

struct ScriptAABB
{
    Vector3f m_Center;
    Vector3f m_Extent;
    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Center);
        TRANSFER(m_Extent);
    }
};

struct ScriptColor32
{
    uint32_t rgba;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(rgba, "rgba", kHideInEditorMask);
    }
};

struct ScriptBitField
{
    uint32_t m_Bits;
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits", 0x400001);
    }
};

static_assert(sizeof(ScriptRect) == 16 && sizeof(ScriptAABB) == 24 && sizeof(ScriptColor32) == 4,
              "managed layouts are packed floats and words");
