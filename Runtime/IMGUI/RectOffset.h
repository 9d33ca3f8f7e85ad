#pragma once
// Four edge distances in pixels (borders, margins, paddings, overflows of a GUI style). A plain value,
// copied whole.

struct RectOffset
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    static const char* GetTypeString() { return "RectOffset"; }
    // "m_Left", "m_Right", "m_Top", "m_Bottom"; instantiated for the four visitors in RectOffset.cpp.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};
