/*
 * Lays out a string, places it by the transform and draws the resulting mesh. Layout turns the
 * text into a mesh and a block offset; RenderGUIElement and GetScreenRect then place that block
 * with parallel arithmetic, so a change to one must be matched in the other or the bounds drift
 * away from the picture. Both have two modes: pixel-correct, which snaps to whole pixels, and
 * scaled, which follows the transform's scale. Drawing replaces the device matrices and puts them
 * back at the end.
 */
#include "Runtime/MeshRendering/Renderers/GUI/GUIText.h"

#include <cmath>
#include <vector>

#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/ComponentTransform.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"
#include "Runtime/Objects/Serialize/GradientTransfer.h"
#include "Runtime/Objects/Serialize/MathSerializeTraits.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Utility/UTF8Decoding.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TexturesText/Fonts/Font.h"

NORVO_IMPLEMENT_OBJECT_CLASS(GUIText)

namespace
{
// Glyph units to viewport units without pixel correction.
const float kViewportTextScale = 0.05f;

Norvo::Material* FontMaterial(const Font& font)
{
    return PPtr<Norvo::Material>::FromInstanceID(font.GetMaterialInstanceID()).Get();
}

Vector3f WorldPosition(const GUIText& text)
{
    Transform* transform = GetComponentTransform(text);
    return transform ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

// Glyph units to viewport units in x and y (y flips: the layout grows downwards).
Vector2f ViewportScale(const GUIText& text, const Font& font)
{
    // Without a transform the scale counts as 1. A lossy scale of 2 and a pixel scale of 0.1 give
    // 2 * 0.1 * 0.05 = 0.01 in x and -0.01 in y.
    Transform* transform = GetComponentTransform(text);
    const Vector3f scale = transform ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
    const float s = font.GetPixelScale();
    return Vector2f(scale.x * s * kViewportTextScale, scale.y * s * -kViewportTextScale);
}
} // namespace

// The quoted names are separate from the members, so renaming a member alone leaves the serialised
// name as it is. The first Align follows a string of variable length, the last one the two bools.
template <class TransferFunction> void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text", kSimpleEditorMask);
    transfer.Align();
    transfer.Transfer(m_Anchor, "m_Anchor", kSimpleEditorMask);
    transfer.Transfer(m_Alignment, "m_Alignment", kSimpleEditorMask);
    transfer.Transfer(m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(GUIText)

void GUIText::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Alignment = 0;
    m_Anchor = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelCorrect = true;
    m_PixelOffset = Vector2f(0.0f, 0.0f);
}

// Picks the same font as GetFontAndMaterial but asks for no material, so GetScreenRect can measure
// text whose material does not load. Null when there is no default font either.
Font* GUIText::GetFont() const
{
    Font* font = m_Font.Get();
    return font ? font : TextMeshGenerator::GetDefaultFont();
}

// Font and material fall back separately: a set material without a font is kept and only the font
// is replaced. The default font's material must load even then, or the call fails.
bool GUIText::GetFontAndMaterial(Font*& font, Norvo::Material*& material) const
{
    font = m_Font.Get();
    material = m_Material.Get();
    if (font && !material)
        material = FontMaterial(*font);
    if (font && material)
        return true;
    Font* fallback = TextMeshGenerator::GetDefaultFont();
    if (!fallback)
    {
        NORVO_ERROR("Couldn't load default font!");
        font = nullptr;
        material = nullptr;
        return false;
    }
    Norvo::Material* fallbackMaterial = FontMaterial(*fallback);
    if (!fallbackMaterial)
    {
        NORVO_ERROR("Couldn't load default font material!");
        font = nullptr;
        material = nullptr;
        return false;
    }
    if (!font)
        font = fallback;
    if (!material)
        material = fallbackMaterial;
    return true;
}

// Callers must test the result before they read offset, which is written only on success.
TextMeshGenerator* GUIText::Layout(Font& font, Vector2f& offset) const
{
    if (m_Text.empty())
        return nullptr;
    std::vector<uint16_t> text;
    UTF8ToUTF16Array(m_Text.data(), m_Text.size(), text);
    TextMeshGenerator* layout =
        TextMeshGenerator::Get(text.data(), int(text.size()), &font, m_Anchor, m_Alignment, 0, m_TabSize, m_LineSpacing,
                               m_RichText, m_PixelCorrect, m_Color.GetUInt32(), m_FontSize, m_FontStyle);
    if (!layout)
        return nullptr;
    // Built after Get, because the offset depends on the width and height of this very layout.
    const float rect[4] = {0.0f, 0.0f, -layout->GetWidth(), 2.0f * layout->GetHeight()};
    offset = layout->GetTextOffset(rect);
    return layout;
}

Rectf GUIText::GetScreenRect(const Rectf&)
{
    Font* font = m_Text.empty() ? nullptr : GetFont();
    Vector2f offset;
    TextMeshGenerator* layout = font ? Layout(*font, offset) : nullptr;
    if (!layout)
        return Rectf();
    const Rectf& window = GetRenderManager().GetWindowRect();
    const float w = layout->GetWidth(), h = layout->GetHeight();
    const Vector3f p = WorldPosition(*this);
    if (m_PixelCorrect)
    {
        // Adding 0.5 before the floor rounds to the nearest pixel: a window 800 wide, p.x 0.5 and
        // a pixel offset of 3.2 give floor(403.7) = 403.
        const float px = std::floor(window.width * p.x + m_PixelOffset.x + 0.5f);
        const float py = std::floor(m_PixelOffset.y + window.height * p.y + 0.5f);
        // The layout grows downwards, so py + offset.y is the top edge, and h is taken off to
        // reach the lower one.
        return Rectf(px + offset.x, py + offset.y - h, w, h);
    }
    const Vector2f k = ViewportScale(*this, *font);
    Rectf rect((p.x + offset.x * k.x) * window.width, (p.y - offset.y * k.y) * window.height, w * k.x * window.width,
               h * k.y * window.height);
    // k.y is negative for a positive scale, so the height starts out below zero: y 300 with height
    // -60 becomes y 240 with height 60.
    if (rect.height < 0.0f)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

void GUIText::RenderGUIElement(const Rectf& cameraRect)
{
    Font* font = nullptr;
    Norvo::Material* material = nullptr;
    if (m_Text.empty() || !GetFontAndMaterial(font, material))
        return;
    Vector2f offset;
    TextMeshGenerator* layout = Layout(*font, offset);
    Mesh* mesh = layout ? const_cast<Mesh*>(layout->GetMesh()) : nullptr;
    // Returns before any device state changes, so there is nothing to restore.
    if (!mesh || mesh->GetVertexCount() == 0)
        return;

    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView(device.GetViewMatrix()), savedWorld(device.GetWorldMatrix()),
        savedProjection(device.GetProjectionMatrix());
    const float w = layout->GetWidth();
    // Only the mesh needs this shift; GetScreenRect uses the offset without it. A centred block
    // 101 wide moves by floor(51.0) = 51 when pixel-correct, which keeps it on whole pixels, and
    // by 50.5 otherwise.
    if (m_Alignment == 1)
        offset.x += m_PixelCorrect ? std::floor(w / 2.0f + 0.5f) : w / 2.0f;
    else if (m_Alignment == 2)
        offset.x += w;

    const Vector3f p = WorldPosition(*this);
    Matrix4x4f view;
    if (m_PixelCorrect)
    {
        LoadPixelMatrix(Rectf(0.0f, 0.0f, cameraRect.width, cameraRect.height), device, true, false);
        const float px = std::floor(p.x * cameraRect.width + m_PixelOffset.x + 0.5f);
        const float py = std::floor(p.y * cameraRect.height + m_PixelOffset.y + 0.5f);
        view.SetTranslate(Vector3f(px, py, 0.0f));
        view.Scale(Vector3f(1.0f, -1.0f, 1.0f));
        // The flip sits between the two translations, so a glyph point (x, y) lands at (px +
        // offset.x + x, py + offset.y - y), in line with the top edge in GetScreenRect.
        view.Translate(Vector3f(offset.x, -offset.y, 0.0f));
    }
    else
    {
        LoadOrtho(-1.0f, 100.0f, false, device);
        const Vector2f k = ViewportScale(*this, *font);
        // Here the position stays in viewport units and m_PixelOffset plays no part. Subtracting
        // k.y * offset.y moves the block up for a positive offset, since k.y is negative.
        view.SetTranslate(Vector3f(p.x + k.x * offset.x, p.y - k.y * offset.y, 0.0f));
        view.Scale(Vector3f(k.x, k.y, 1.0f));
    }
    // Set after LoadPixelMatrix or LoadOrtho, so that this view is the one in force when the
    // passes draw.
    device.SetViewMatrix(view.m_Data);
    Shader* shader = material->GetShader();
    const int subShader = shader && shader->GetShaderKitShader() ? shader->GetShaderKitShader()->activeSubShader : 0;
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
    {
        const VertexChannelBindings* channels = material->SetPass(pass, subShader);
        if (channels)
            DrawMeshRaw(*channels, *mesh, 0);
    }
    device.SetViewMatrix(savedView.m_Data);
    device.SetWorldMatrix(savedWorld.m_Data);
    device.SetProjectionMatrix(savedProjection.m_Data);
}
