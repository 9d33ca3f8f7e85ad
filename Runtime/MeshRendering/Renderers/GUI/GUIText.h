#pragma once
// Draws one string on the screen at the viewport position of its game object's transform, laid out
// by the shared text mesh generator for its font and settings and drawn with every pass of its
// material. Without a font or material it uses the built-in default font and that font's material.
// Refers to font and material by instance id. Main thread only.
#include <string>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUIElement.h"
#include "Runtime/Objects/Core/PPtr.h"

class Font;
class TextMeshGenerator;
namespace Norvo
{
class Material;
}

class GUIText : public GUIElement
{
    NORVO_DECLARE_OBJECT_CLASS(GUIText, ClassID::kGUIText, GUIElement)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit GUIText(MemLabel label) : GUIElement(label) {}

    // Line spacing 1, tab size 4, pixel-correct.
    void ResetToDefaults() override;
    void RenderGUIElement(const Rectf& cameraRect) override;
    // In the render manager's window; the camera rectangle is not used.
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // m_Font, else the default font.
    Font* GetFont() const;
    // False (both null) when the default font or its material is needed and cannot be had; each such
    // call logs again.
    bool GetFontAndMaterial(Font*& font, Norvo::Material*& material) const;

    std::string m_Text;
    int16_t m_Alignment = 0; // 0 left, 1 centre, 2 right
    int16_t m_Anchor = 0;    // 0-8, the generator's anchors
    float m_LineSpacing = 0.0f;
    float m_TabSize = 0.0f;
    bool m_PixelCorrect = false;
    bool m_RichText = true;
    Vector2f m_PixelOffset{0.0f, 0.0f};
    int m_FontSize = 0;
    int m_FontStyle = 0;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    PPtr<Font> m_Font;
    PPtr<Norvo::Material> m_Material;

  private:
    // The layout and the block offset (ox, oy); null for empty text or no font.
    TextMeshGenerator* Layout(Font& font, Vector2f& offset) const;
};
