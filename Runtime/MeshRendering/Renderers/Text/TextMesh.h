#pragma once
// Shows a string in the scene: lays the text out (TextMeshGenerator), places the block by its anchor
// and alignment, scales it by the font's pixel scale and hands the resulting hidden mesh to the
// mesh renderer of its game object. Every setter of a changed value rebuilds the mesh at once; so do
// loading (when active) and every rebuild of a dynamic font's texture. Owns the mesh. Main thread.
#include <string>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Component.h"

class Font;

class TextMesh : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(TextMesh, ClassID::kTextMesh, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit TextMesh(MemLabel label);
    // Destroys the mesh.
    ~TextMesh() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;

    // m_Font when it resolves, else the built-in "Arial.ttf" (null when that is missing too).
    Font* GetFontOrDefault() const;
    Mesh* GetOrCreateMesh();
    // The text mesh becomes the shared mesh of the mesh renderer beside it (active game objects only).
    void AttachMeshToRenderer();
    void RebuildMesh();
    // Rebuilds every live text mesh.
    static void RefreshAll();

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text);
    PPtr<Font> GetFont() const { return m_Font; }
    void SetFont(PPtr<Font> font);
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    int GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(int style);
    float GetOffsetZ() const { return m_OffsetZ; }
    void SetOffsetZ(float offset);
    int GetAlignment() const { return m_Alignment; }
    void SetAlignment(int alignment);
    int GetAnchor() const { return m_Anchor; }
    void SetAnchor(int anchor);
    float GetCharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float size);
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    float GetTabSize() const { return m_TabSize; }
    void SetTabSize(float size);
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool richText);
    ColorRGBA32 GetColor() const { return m_Color; }
    void SetColor(const ColorRGBA32& color);

  private:
    std::string m_Text;
    float m_OffsetZ;
    float m_CharacterSize;
    float m_LineSpacing;
    int16_t m_Anchor;
    int16_t m_Alignment;
    float m_TabSize;
    int m_FontSize;
    int m_FontStyle;
    bool m_RichText;
    PPtr<Font> m_Font;
    ColorRGBA32 m_Color;

    PPtr<Mesh> m_Mesh; // by id: a teardown may destroy it first
};
