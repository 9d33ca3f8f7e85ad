#pragma once
// The native value of a GUI style: how a control looks in each state and lays out its content. A plain
// copyable value; the managed GUIStyle owns one (see Runtime/Mono/BuiltinValues). All but the clip offset
// are serialized.
#include <string>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/IMGUI/GUIObjectRef.h"
#include "Runtime/IMGUI/GUIStyleState.h"
#include "Runtime/IMGUI/RectOffset.h"

class RemapPPtrTransfer;

class GUIStyle
{
  public:
    // Fields in serialized order.
    std::string m_Name;
    GUIStyleState m_Normal;
    GUIStyleState m_Hover;
    GUIStyleState m_Active;
    GUIStyleState m_Focused;
    GUIStyleState m_OnNormal;
    GUIStyleState m_OnHover;
    GUIStyleState m_OnActive;
    GUIStyleState m_OnFocused;
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    GUIFontRef m_Font;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    int m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    int m_TextClipping = 0;
    int m_ImagePosition = 0;
    Vector2f m_ContentOffset;
    Vector2f m_ClipOffset; // not serialized: the extra offset of clipping and cursor mapping
    float m_FixedWidth = 0.0f;
    float m_FixedHeight = 0.0f;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;

    GUIStyle();

    static const char* GetTypeString() { return "GUIStyle"; }
    // Instantiated for the four visitors in GUIStyle.cpp.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// Passes the eight state backgrounds ("m_Normal" .. "m_OnFocused") and then the font through the
// transfer's functor with its current meta flags; ids are replaced only with write-back.
void RemapGUIStyleReferences(GUIStyle& style, RemapPPtrTransfer& transfer);
