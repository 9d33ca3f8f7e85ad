#pragma once
// The asset text is drawn with: a character table saying, for every glyph, where it lies in the
// font texture (uv), where its quad lies relative to the pen (vert) and how far the pen advances.
// A static font's table and texture come with the asset; a dynamic font ("m_ConvertCase" -2)
// carries a TrueType/OpenType file and renders glyphs with FreeType into its Alpha8 texture when
// text asks for them (RequestCharactersInTexture). Main thread only.
//
//   font->RequestCharactersInTexture(text, length, 0, 0, nullptr, 0);
//   GlyphRect vert, uv; bool flipped;
//   font->GetCharacterRects(text[0], 0, 0, vert, uv, flipped);
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/TexturesText/Fonts/CharacterInfo.h"
#include "Runtime/TexturesText/Fonts/FontFaceKey.h"
#include "Runtime/TexturesText/Fonts/FontKerning.h"

class Texture;
class Texture2D;
struct TextFormatChange;

// Names the shaders' material class in the font's material reference: that class lives above this
// library, so the font keeps the reference by instance id.
struct FontMaterialReference
{
    static const char* GetClassStringStatic() { return "Material"; }
};

// The process-wide frame number the player loop advances; a glyph stamped with it was used this frame.
int GetFontFrameCounter();
void AdvanceFontFrameCounter();
void ResetFontFrameCounter();

class Font : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(Font, ClassID::kFont, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    enum : int
    {
        kDynamicFont = -2,
        kAsciiTableSize = 256,
        kMaxFontTextureSize = 4096,
    };

    explicit Font(MemLabel label);
    // Closes every face of the font.
    ~Font() override;

    // The class callbacks: the font engine's library and process-wide lists.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;

    // --- character table ---
    int GetCharacterIndex(int code) const;
    bool IsCharacterInTexture(int code, int size, int style);
    bool HasCharacter(int code);
    void GetCharacterRects(int code, int size, int style, GlyphRect& vert, GlyphRect& uv, bool& flipped);
    float GetCharacterAdvance(int code, int size, int style);
    float GetLineSpacing(int size) const;
    void RebuildCharacterCache();
    void CacheCharacter(const CharacterInfo& info);
    const std::vector<CharacterInfo>& GetCharacterRectsVector() const { return m_CharacterRects; }
    void SetCharacterRects(const std::vector<CharacterInfo>& rects);
    // Size of the sorted cache (glyphs outside the ASCII table).
    size_t GetSortedCacheSize() const { return m_CharacterCache.size(); }

    // --- dynamic fonts: the font texture ---
    // True at once for a static font; false when the glyphs cannot all be provided.
    bool RequestCharactersInTexture(const uint16_t* text, int length, int size, int style,
                                    const TextFormatChange* changes, int changeCount);
    bool PackGlyph(int code, int size, int style);
    bool ResetFontTexture();
    void GrowFontTexture(int largestSize);
    void ResetPacking();
    // Places a w x h cell in the current block, moving to the next block when it has no room; the
    // cell's corner in block coordinates. False when no block is left.
    bool PlaceCell(int w, int h, int& x, int& y);

    // --- font engine ---
    // Opens the faces of "m_FontData".
    void LoadFacesFromFontData();
    // The coverage bitmap of one glyph (pixels point into engine-owned memory valid until the next
    // call); the outputs keep their values when no face or glyph is found.
    void RasterizeGlyph(int code, int size, int style, const uint8_t*& pixels, int& width, int& rows, int& pitch,
                        GlyphRect& vert, float& advance);
    FontFaceMap& GetFaceMap() { return m_FaceMap; }

    // Rebuilds the mesh of every live text mesh.
    static void RefreshAllTextMeshes();

    // --- accessors ---
    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }
    int GetConvertCase() const { return m_ConvertCase; }
    void SetConvertCase(int value) { m_ConvertCase = value; }
    int GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    void SetAsciiStartOffset(int value) { m_AsciiStartOffset = value; }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    float GetAscent() const { return m_Ascent; }
    void SetAscent(float ascent) { m_Ascent = ascent; }
    float GetKerning() const { return m_Kerning; }
    void SetKerning(float kerning) { m_Kerning = kerning; }
    float GetLineSpacingValue() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    float GetPixelScale() const { return m_PixelScale; }
    void SetPixelScale(float scale) { m_PixelScale = scale; }
    int GetCharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(int spacing) { m_CharacterSpacing = spacing; }
    int GetCharacterPadding() const { return m_CharacterPadding; }
    void SetCharacterPadding(int padding) { m_CharacterPadding = padding; }
    unsigned GetDefaultStyle() const { return m_DefaultStyle; }
    void SetDefaultStyle(unsigned style) { m_DefaultStyle = style; }
    int GetFontRenderingMode() const { return m_FontRenderingMode; }
    void SetFontRenderingMode(int mode) { m_FontRenderingMode = mode; }
    int GetMaterialInstanceID() const { return m_DefaultMaterial.GetInstanceID(); }
    void SetMaterialInstanceID(int instanceID) { m_DefaultMaterial.SetInstanceID(instanceID); }
    PPtr<Texture> GetTexture() const { return m_Texture; }
    void SetTexture(PPtr<Texture> texture) { m_Texture = texture; }
    Texture2D* GetTexture2D() const;
    std::vector<char>& GetFontData() { return m_FontData; }
    const std::vector<std::string>& GetFontNames() const { return m_FontNames; }
    void SetFontNames(const std::vector<std::string>& names);
    std::vector<PPtr<Font>>& GetFallbackFonts() { return m_FallbackFonts; }
    FontKerningMap& GetKerningValues() { return m_KerningValues; }

    // Dynamic-font texture state (tests and diagnostics).
    unsigned GetTexWidth() const { return m_TexWidth; }
    unsigned GetTexHeight() const { return m_TexHeight; }
    void SetTexSize(unsigned width, unsigned height)
    {
        m_TexWidth = width;
        m_TexHeight = height;
    }
    unsigned GetPackingBlockSize() const { return m_BlockSize; }
    unsigned GetPackingBlockNumber() const { return m_BlockNumber; }

  private:
    struct Corner
    {
        int x, y;
        bool operator<(const Corner& o) const
        {
            const int a = x + y, b = o.x + o.y;
            return a != b ? a < b : x < o.x;
        }
        bool operator==(const Corner& o) const { return x == o.x && y == o.y; }
    };
    struct Cell
    {
        int x, y, w, h;
    };

    // Size and style of a request after the override rule.
    void NormalizeRequest(int& size, int& style) const;
    CharacterInfo* FindCached(uint32_t index, int size, int style);
    bool RectFitsInBlock(const Cell& cell) const;
    void StoreCharacter(const GlyphRect& uv, const GlyphRect& vert, float advance, int code, bool flipped, int size,
                        int style);
    void CollectFrameCharacters(const uint16_t* text, int length, std::vector<uint16_t>& outText,
                                std::vector<int>& sizes, std::vector<int>& styles) const;
    void NotifyTextureRebuilt();
    void CloseFaces();

    int m_AsciiStartOffset;
    float m_Kerning;
    float m_LineSpacing;
    int m_CharacterSpacing;
    int m_CharacterPadding;
    int m_ConvertCase;
    PPtr<FontMaterialReference> m_DefaultMaterial;
    std::vector<CharacterInfo> m_CharacterRects;
    PPtr<Texture> m_Texture;
    FontKerningMap m_KerningValues;
    float m_PixelScale;
    std::vector<char> m_FontData;
    int m_FontSize;
    float m_Ascent;
    unsigned m_DefaultStyle;
    std::vector<std::string> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    int m_FontRenderingMode;

    std::vector<CharacterInfo> m_AsciiTable;     // 256 slots
    std::vector<CharacterInfo> m_CharacterCache; // sorted
    FontFaceMap m_FaceMap;

    unsigned m_TexWidth;
    unsigned m_TexHeight;
    unsigned m_BlockSize;       // side D of the packing blocks
    unsigned m_BlockNumber;     // block k
    std::set<Corner> m_Corners; // candidate top-left corners of the current block
    std::set<Corner>::iterator m_Cursor;
    std::vector<Cell> m_Packed;
    bool m_WarnedAboutMissingBitmap = false;
};
