/*
 * Creates the GUI's clip texture, materials, built-in font and skin on demand, and draws textures
 * and text with them. Between calls it keeps instance ids rather than pointers, so each getter
 * resolves its id again, and a material, font or skin that no longer resolves can be loaded anew.
 * Making a material also publishes the clip texture as a global shader property, so the texture is
 * in place before the first clipped draw.
 */
#include "Runtime/IMGUI/GUIDrawingResources.h"

#include <cmath>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUITexture.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
const int kGUIHiddenFlags = 13;
const int kGUIClipTextureSize = 16;
const int kTexGenEyeLinearMode = 3;

int g_GUIClipTextureID = 0;
int g_GUIBlitMaterialID = 0;
int g_GUIClipMaterialID = 0;
int g_GUIClipTextMaterialID = 0;
int g_GUIDefaultFontID = 0;
int g_GUIBuiltinFontID = 0;
const int kBuiltinGUISkinCount = 3;
int g_BuiltinGUISkinIDs[kBuiltinGUISkinCount] = {0, 0, 0};
bool g_BuiltinGUISkinMissing = false; // reported once: every OnGUI call asks for the default skin

template <class T> T* ResolveGUIResource(int id)
{
    // The cast is unchecked, so T must be the type of the object whose id was stored in that
    // variable.
    return static_cast<T*>(Object::IDToPointer(id));
}

uint8_t GUIClipTexturePixel(int x, int y, int width, int height)
{
    // Opaque inside a transparent border of one texel: at 16 × 16, x and y from 1 to 14 give 255,
    // while rows and columns 0 and 15 give 0. With the clamp wrap mode, sampling beyond the
    // texture repeats that border and so reads 0.
    return x > 0 && x < width - 1 && y > 0 && y < height - 1 ? 255 : 0;
}

Texture2D* CreateBuiltinGUITexture()
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->SetHideFlags(kGUIHiddenFlags);
    texture->InitTexture(kGUIClipTextureSize, kGUIClipTextureSize, kTexFormatAlpha8, 0, 1, 0);
    uint8_t* texels = texture->GetRawImageData();
    for (int y = 0; y < kGUIClipTextureSize; ++y)
        for (int x = 0; x < kGUIClipTextureSize; ++x)
            texels[y * kGUIClipTextureSize + x] = GUIClipTexturePixel(x, y, kGUIClipTextureSize, kGUIClipTextureSize);
    texture->SetFilterMode(kTexFilterNearest);
    texture->SetWrapMode(kTexWrapClamp);
    texture->UpdateImageData();
    return texture;
}

Norvo::Material* GUIMaterial(int& id, const char* shaderName)
{
    if (Norvo::Material* known = ResolveGUIResource<Norvo::Material>(id))
        return known;
    Shader* shader = LoadBuiltinShader(shaderName);
    // The id is left as it was, so the next request tries the shader again.
    if (!shader)
        return nullptr;
    Norvo::Material* material = Norvo::Material::CreateMaterial(*shader, kGUIHiddenFlags);
    id = material ? material->GetInstanceID() : 0;
    // Runs once for each material made, not on the early return above. A repeat finds the existing
    // texture and only sets the same global properties again.
    InitializeGUIClipTexture();
    return material;
}

int ShaderSubShader(const Norvo::Material& material)
{
    Shader* shader = material.GetShader();
    // Falls back to subshader 0 when the material has no shader or the shader has no parsed form.
    return shader && shader->GetShaderKitShader() ? shader->GetShaderKitShader()->activeSubShader : 0;
}
} // namespace

void InitializeGUIClipTexture()
{
    Texture2D* texture = ResolveGUIResource<Texture2D>(g_GUIClipTextureID);
    if (!texture)
    {
        texture = CreateBuiltinGUITexture();
        g_GUIClipTextureID = texture->GetInstanceID();
    }
    ShaderKit::PropertySheet& globals = GetGlobalProperties();
    const int32_t name = GetPropertyID("_GUIClipTexture");
    globals.SetTexture(name, texture);
    // The entry is looked up after SetTexture has put the texture under this name. Eye-linear
    // generation takes the coordinates from the eye-space position instead of the mesh's own, so
    // the named matrix determines where the mask lies.
    if (ShaderKit::TexEnv* env = globals.GetTexEnv(name))
    {
        env->SetMatrixName(GetPropertyID("_GUIClipTextureMatrix"));
        env->SetTexGen(kTexGenEyeLinearMode);
    }
}

Norvo::Material* GetGUIBlitMaterial()
{
    return GUIMaterial(g_GUIBlitMaterialID, "Internal-GUITextureBlit.shader");
}

Norvo::Material* GetGUIClipMaterial()
{
    return GUIMaterial(g_GUIClipMaterialID, "Internal-GUITextureClip.shader");
}

Norvo::Material* GetGUIClipTextMaterial()
{
    return GUIMaterial(g_GUIClipTextMaterialID, "Internal-GUITextureClipText.shader");
}

void DrawGUITextureClipped(Texture* texture, const GUIRect& rect, float left, float right, float top, float bottom,
                           const ColorRGBAf& color)
{
    Norvo::Material* material = GetGUIClipMaterial();
    if (!material || !texture)
        return;
    NineSliceBorders borders;
    borders.left = int(left);
    borders.right = int(right);
    borders.top = int(top);
    borders.bottom = int(bottom);
    DrawGUITexture(rect, texture, borders, GUITextureColorBytes(color), material);
}

void DrawGUIText(Font* font, const GUIRect& textRect, TextMeshGenerator& layout)
{
    Norvo::Material* material = GetGUIClipTextMaterial();
    if (!material || !font || !IsGfxDevice())
        return;
    static const int32_t colorName = GetPropertyID("_Color");
    static const int32_t mainTexName = GetPropertyID("_MainTex");
    // All GUI text shares this one material, so its colour and texture are set again on every
    // call, before any pass is applied.
    material->SetColor(colorName, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    Texture* texture = font->GetTexture2D();
    // A font without a texture of its own lends the main texture of its material; if that fails
    // too, the material's texture is set to null.
    if (!texture)
        if (Norvo::Material* fontMaterial = ResolveGUIResource<Norvo::Material>(font->GetMaterialInstanceID()))
            texture = fontMaterial->GetTexture(mainTexName);
    material->SetTexture(mainTexName, texture);

    GfxDevice& device = GetGfxDevice();
    // These are copies because the device's matrices change below; both are put back at the end so
    // that later draws are not shifted by the text offset.
    const Matrix4x4f savedView(device.GetViewMatrix()), savedWorld(device.GetWorldMatrix());
    const float rect[4] = {textRect.x, textRect.y, textRect.width, textRect.height};
    const Vector2f offset = layout.GetTextOffset(rect);
    Matrix4x4f view;
    // The translation replaces the view matrix and is not combined with it: an offset of (10, 20)
    // puts a vertex at (0, 0) to (10, 20).
    view.SetTranslate(Vector3f(offset.x, offset.y, 0.0f));
    device.SetViewMatrix(view.m_Data);
    const int subShader = ShaderSubShader(*material);
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
        if (const VertexChannelBindings* channels = material->SetPass(pass, subShader))
            layout.Render(*channels);
    device.SetViewMatrix(savedView.m_Data);
    device.SetWorldMatrix(savedWorld.m_Data);
}

void SetGUIDefaultFont(Font* font)
{
    if (!font)
        font = static_cast<Font*>(GetBuiltinResourceManager().GetResource(ClassID::kFont, "Arial.ttf"));
    // If the built-in font is missing as well, the id becomes 0 and a previously set default font
    // is forgotten.
    g_GUIDefaultFontID = font ? font->GetInstanceID() : 0;
}

Font* GetGUIDefaultFont()
{
    // Nothing is loaded here, so SetGUIDefaultFont has to run first for a font to be found.
    return ResolveGUIResource<Font>(g_GUIDefaultFontID);
}

Font* LoadBuiltinDefaultFont()
{
    // This id is separate from the default font's, so changing the default does not affect the
    // built-in font returned here.
    if (Font* known = ResolveGUIResource<Font>(g_GUIBuiltinFontID))
        return known;
    Font* font = static_cast<Font*>(GetBuiltinResourceManager().GetResource(ClassID::kFont, "Arial.ttf"));
    g_GUIBuiltinFontID = font ? font->GetInstanceID() : 0;
    if (!font)
        NORVO_ERROR("Couldn't load default font or font material!");
    return font;
}

Object* GetBuiltinGUISkin(int index)
{
    if (index < 0 || index >= kBuiltinGUISkinCount)
        return nullptr;
    if (index == 0 && !Object::IDToPointer(g_BuiltinGUISkinIDs[0]) && !g_BuiltinGUISkinMissing)
    {
        Object* skin = GetBuiltinResourceManager().GetResource(ClassID::kMonoBehaviour, "GameSkin/GameSkin.guiskin");
        g_BuiltinGUISkinIDs[0] = skin ? skin->GetInstanceID() : 0;
        // A failed lookup is final only once the resource manager is filled. Before that the flag
        // stays false and the next call looks again.
        g_BuiltinGUISkinMissing = skin == nullptr && GetBuiltinResourceManager().IsFilled();
    }
    return Object::IDToPointer(g_BuiltinGUISkinIDs[index]);
}

void ResetGUIDrawingResources()
{
    g_GUIClipTextureID = g_GUIBlitMaterialID = g_GUIClipMaterialID = g_GUIClipTextMaterialID = 0;
    g_GUIDefaultFontID = g_GUIBuiltinFontID = 0;
    for (int& id : g_BuiltinGUISkinIDs)
        id = 0;
    // Clearing the flag as well lets skin 0 be searched for again after a reset.
    g_BuiltinGUISkinMissing = false;
}
