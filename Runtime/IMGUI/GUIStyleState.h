#pragma once
// The look of a GUI style in one control state (normal, hover, active, focused and their "on" forms).
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/IMGUI/GUIObjectRef.h"

struct GUIStyleState
{
    GUITextureRef m_Background;
    ColorRGBAf m_TextColor;

    GUIStyleState();

    static const char* GetTypeString() { return "GUIStyleState"; }
    // "m_Background", "m_TextColor"; instantiated for the four visitors in GUIStyleState.cpp.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};
