#pragma once
// Laid-out text, cached per distinct request: a mesh with four vertices per character (the glyph
// quads, zero-area for tags, spaces, tabs and line breaks; one submesh per rich-text material), the
// block's bounds and every character's pen position (see TextLayout). The layout's y grows downwards. Layouts unused
// for more than 5 frames go at the next garbage collection; every layout goes at a flush (a level load, a rebuilt
// dynamic font texture). Main thread only.
//
//   TextMeshGenerator* layout = TextMeshGenerator::Get(text, length, font, 0, 0, 0, 4, 1, false, false,
//                                                      0xFFFFFFFF, 0, 0);
//   const Mesh& mesh = *layout->GetMesh();
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"

class Font;
class Mesh;
struct VertexChannelBindings;

class TextMeshGenerator
{
  public:
    // font null: the built-in "Arial.ttf". alignment: the anchor 0-8 (9 matches any cached anchor);
    // lineAlignment 0 left, 1 centre, 2 right, 3 from the anchor. colour: r, g, b, a bytes, r lowest.
    // Null without any font. The layout stays valid until the next GarbageCollect or Flush.
    static TextMeshGenerator* Get(const uint16_t* text, int length, Font* font, int alignment, int lineAlignment,
                                  float wrapWidth, float tabSize, float lineSpacing, bool richText, bool pixelCorrect,
                                  uint32_t color, int fontSize, int fontStyle);
    static void GarbageCollect();
    static void Flush();
    static size_t GetCacheSize();
    // The built-in default font, looked up until found.
    static Font* GetDefaultFont();

    // The block's offset for the anchor inside rect (x, y, width, height).
    Vector2f GetTextOffset(const float rect[4]) const;

    // Where the cursor before character `index` (clamped to the text) sits inside rect.
    Vector2f GetCursorPosition(const float rect[4], int index) const;
    // The cursor index nearest to `point` inside rect.
    int GetCursorIndexAtPosition(const float rect[4], Vector2f point) const;

    // Draws every submesh with the pass that `channels` came from and counts the layout as used.
    void Render(const VertexChannelBindings& channels);

    // Null when something else destroyed it.
    const Mesh* GetMesh() const;
    float GetWidth() const { return m_Bounds[2]; }
    float GetHeight() const { return m_Bounds[3]; }
    // x, y, width, height of the laid-out text.
    const float* GetBounds() const { return m_Bounds; }
    const std::vector<Vector2f>& GetCharacterPositions() const { return m_CharacterPositions; }
    Font* GetFont() const;

    ~TextMeshGenerator();

  private:
    TextMeshGenerator() = default;
    // Cheap fields first, the text last by length and code units.
    bool Matches(const uint16_t* text, int length, int fontID, int alignment, int lineAlignment, float wrapWidth,
                 float tabSize, float lineSpacing, bool richText, bool pixelCorrect, uint32_t color, int fontSize,
                 int fontStyle) const;
    void Generate();

    float m_WrapWidth = 0;
    int m_Alignment = 0;
    int m_LineAlignment = 0;
    float m_LineSpacing = 1;
    float m_TabSize = 4;
    bool m_RichText = false;
    int m_FontID = 0;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    uint32_t m_Color = 0xFFFFFFFF;
    bool m_PixelCorrect = false;
    float m_Bounds[4] = {0, 0, 0, 0};
    std::vector<uint16_t> m_Text;
    int m_MeshID = 0; // by id: a teardown may destroy the mesh first
    std::vector<Vector2f> m_CharacterPositions;
    int m_LastUsedFrame = 0;
};
