// The native side of NorvoEngine.GUIElement (hit tests and screen rectangles), NorvoEngine.GUILayer (the
// element under a point), NorvoEngine.GUITexture and NorvoEngine.GUIText (their settings). A gone
// element raises NullReferenceException.
#include <cmath>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/IMGUI/RectOffset.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUIElement.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUILayer.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUIText.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUITexture.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace
{
// A null camera stands for the whole window of the render manager.
Rectf CameraRectOrWindow(ScriptingObject* cameraWrapper)
{
    // The conversion does not raise, so a camera that is null or has no native object falls
    // through to the window.
    if (Camera* camera = ScriptingObjectToObject<Camera>(cameraWrapper))
        return camera->GetPixelRect();
    const Rectf& window = GetRenderManager().GetWindowRect();
    // Only the size of the window is used and the origin is set to zero: a window at (100, 50)
    // measuring 800 by 600 gives (0, 0, 800, 600).
    return Rectf(0.0f, 0.0f, window.width, window.height);
}

MonoBoolean GUIElement_INTERNAL_CALL_HitTest(ScriptingObject* self, const Vector3f* position, ScriptingObject* camera)
{
    // Only x and y of the position take part in the test; z is ignored. If the element is gone the
    // short circuit skips the test and returns false.
    GUIElement* element = ScriptingObjectToObjectOrThrow<GUIElement>(self);
    return element && element->HitTest(Vector2f(position->x, position->y), CameraRectOrWindow(camera));
}

Rectf GUIElement_GetScreenRect(ScriptingObject* self, ScriptingObject* camera)
{
    // The rectangle is returned by value here, while the GUITexture calls below write theirs
    // through a pointer. A gone element gives a default rectangle after the raise.
    GUIElement* element = ScriptingObjectToObjectOrThrow<GUIElement>(self);
    return element ? element->GetScreenRect(CameraRectOrWindow(camera)) : Rectf();
}

ScriptingObject* GUILayer_INTERNAL_CALL_HitTest(ScriptingObject* self, const Vector3f* position)
{
    // The layer receives the position with all three components, unlike the single element's test
    // above.
    GUILayer* layer = ScriptingObjectToObjectOrThrow<GUILayer>(self);
    return layer ? Scripting::GetOrCreateManagedWrapper(layer->HitTest(*position)) : nullptr;
}

// ---- GUITexture ----

GUITexture* SelfTexture(ScriptingObject* self)
{
    // The result can be null after the raise, so the functions that use this helper test it before
    // touching the texture.
    return ScriptingObjectToObjectOrThrow<GUITexture>(self);
}

void GUITexture_INTERNAL_get_color(ScriptingObject* self, ColorRGBAf* color)
{
    // The output is written in both cases; a gone element reads as zero in all four channels.
    GUITexture* texture = SelfTexture(self);
    *color = texture ? texture->GetColor() : ColorRGBAf(0, 0, 0, 0);
}

void GUITexture_INTERNAL_set_color(ScriptingObject* self, const ColorRGBAf* color)
{
    if (GUITexture* texture = SelfTexture(self))
        texture->SetColor(*color);
}

ScriptingObject* GUITexture_get_texture(ScriptingObject* self)
{
    GUITexture* texture = SelfTexture(self);
    // The wrapper is made for the object the stored reference resolves to at this moment.
    return texture ? Scripting::GetOrCreateManagedWrapper(texture->GetTexture().Get()) : nullptr;
}

void GUITexture_set_texture(ScriptingObject* self, ScriptingObject* image)
{
    // Two conversions with different rules: the element itself must exist, while the image may be
    // null and then reaches SetTexture as a null texture.
    if (GUITexture* texture = SelfTexture(self))
        texture->SetTexture(ScriptingObjectToObject<Texture>(image));
}

void GUITexture_INTERNAL_get_pixelInset(ScriptingObject* self, Rectf* inset)
{
    GUITexture* texture = SelfTexture(self);
    *inset = texture ? texture->GetPixelInset() : Rectf();
}

void GUITexture_INTERNAL_set_pixelInset(ScriptingObject* self, const Rectf* inset)
{
    if (GUITexture* texture = SelfTexture(self))
        texture->SetPixelInset(*inset);
}

// A new managed RectOffset holding a copy of the borders.
ScriptingObject* GUITexture_get_border(ScriptingObject* self)
{
    GUITexture* texture = SelfTexture(self);
    // The class is looked up only for a live texture, so one null test covers both a gone element
    // and a missing class.
    ScriptingClass* klass = texture ? Scripting::GetEngineClass("RectOffset", false) : nullptr;
    if (!klass)
        return nullptr;
    ScriptingObject* border = Scripting::NewObject(klass);
    // Allocating a managed object does not run its constructor, so this call has to come before
    // GetNativeRectOffset asks for the native record. If there is still no record, the object is
    // returned without the borders copied in.
    Scripting::RunDefaultConstructorLogged(border);
    if (RectOffset* native = GetNativeRectOffset(border))
    {
        // The values are copied one by one, so editing the returned object does not change the
        // texture; the script has to assign it back through GUITexture_set_border.
        const NineSliceBorders borders = texture->GetBorders();
        native->left = borders.left;
        native->right = borders.right;
        native->top = borders.top;
        native->bottom = borders.bottom;
    }
    return border;
}

void GUITexture_set_border(ScriptingObject* self, ScriptingObject* border)
{
    GUITexture* texture = SelfTexture(self);
    if (!texture)
        return;
    // A null border and a border without a native record are treated alike: both raise the null
    // argument error and leave the texture's borders as they were.
    RectOffset* native = border ? GetNativeRectOffset(border) : nullptr;
    if (!native)
    {
        Scripting::RaiseNullArgument();
        return;
    }
    // The four sides are gathered first and handed over in one SetBorders call, so the texture
    // never sees a half-updated set.
    NineSliceBorders borders;
    borders.left = native->left;
    borders.right = native->right;
    borders.top = native->top;
    borders.bottom = native->bottom;
    texture->SetBorders(borders);
}

// ---- GUIText ----

GUIText* SelfText(ScriptingObject* self)
{
    // As with SelfTexture, null comes back after the raise and each user tests it.
    return ScriptingObjectToObjectOrThrow<GUIText>(self);
}

ScriptingString* GUIText_get_text(ScriptingObject* self)
{
    GUIText* text = SelfText(self);
    // A gone element returns null, whereas a live one with no text returns an empty string.
    return text ? Scripting::StringToManaged(text->m_Text.c_str()) : nullptr;
}

void GUIText_set_text(ScriptingObject* self, ScriptingString* value)
{
    if (GUIText* text = SelfText(self))
        text->m_Text = MonoStringToCpp(value);
}

// The effective material (the built-in "Font.mat" when there is none), made this element's own copy.
ScriptingObject* GUIText_get_material(ScriptingObject* self)
{
    GUIText* text = SelfText(self);
    if (!text)
        return nullptr;
    // Both variables are filled by reference. Only the material is used afterwards; the font is
    // there because the call reports the pair.
    Font* font = nullptr;
    Norvo::Material* material = nullptr;
    text->GetFontAndMaterial(font, material);
    if (!material)
        material =
            static_cast<Norvo::Material*>(GetBuiltinResourceManager().GetResource(ClassID::kMaterial, "Font.mat"));
    if (!material)
        return nullptr;
    // Reading this property can change the element. If a shared material M yields a copy C,
    // m_Material is pointed at C, so script edits to the result do not alter M for its other
    // users.
    Norvo::Material* own = Norvo::Material::GetInstantiated(material, text, true);
    // When the material is already this element's own, the same pointer comes back and the field
    // is left alone.
    if (own && own != material)
        text->m_Material = PPtr<Norvo::Material>::FromInstanceID(own->GetInstanceID());
    return Scripting::GetOrCreateManagedWrapper(own);
}

void GUIText_set_material(ScriptingObject* self, ScriptingObject* material)
{
    // The conversion serves as a test: only a wrapper with a live native Material passes its
    // instance id on. Null or a destroyed material stores id 0, which clears the reference.
    if (GUIText* text = SelfText(self))
        text->m_Material = PPtr<Norvo::Material>::FromInstanceID(
            ScriptingObjectToObject<Norvo::Material>(material) ? ScriptingObjectToPPtr(material).GetInstanceID() : 0);
}

void GUIText_Internal_GetPixelOffset(ScriptingObject* self, Vector2f* offset)
{
    // A gone element reports an offset of (0, 0) after the raise.
    GUIText* text = SelfText(self);
    *offset = text ? text->m_PixelOffset : Vector2f(0, 0);
}

void GUIText_INTERNAL_CALL_Internal_SetPixelOffset(ScriptingObject* self, const Vector2f* offset)
{
    if (GUIText* text = SelfText(self))
        text->m_PixelOffset = *offset;
}

ScriptingObject* GUIText_get_font(ScriptingObject* self)
{
    GUIText* text = SelfText(self);
    // The font comes from GetFont and not from m_Font directly, so what is read may differ from
    // the reference that was last assigned.
    return text ? Scripting::GetOrCreateManagedWrapper(text->GetFont()) : nullptr;
}

void GUIText_set_font(ScriptingObject* self, ScriptingObject* font)
{
    // This follows the rule of GUIText_set_material: a null or destroyed font is stored as id 0.
    if (GUIText* text = SelfText(self))
        text->m_Font = PPtr<Font>::FromInstanceID(
            ScriptingObjectToObject<Font>(font) ? ScriptingObjectToPPtr(font).GetInstanceID() : 0);
}

// The member is a template argument, so each property gets a plain function of its own whose
// address can go into the table. T is the field's native type and Managed is the type that crosses
// to the managed side: m_Alignment is an int16_t but is returned as an int. A gone element gives
// Managed(), which is 0 for the types used here.
template <class T, class Managed, T GUIText::*Field> Managed TextGet(ScriptingObject* self)
{
    GUIText* text = SelfText(self);
    return text ? Managed(text->*Field) : Managed();
}

// The value is converted to the field's type without a range check. For an int16_t field 3 stays
// 3, but 65537 keeps only its low 16 bits and becomes 1; for the bool field a nonzero byte becomes
// true.
template <class T, class Managed, T GUIText::*Field> void TextSet(ScriptingObject* self, Managed value)
{
    if (GUIText* text = SelfText(self))
        text->*Field = T(value);
}

void GUIText_INTERNAL_get_color(ScriptingObject* self, ColorRGBAf* color)
{
    GUIText* text = SelfText(self);
    // The colour is stored as bytes and read back as fractions of 255, so a script may not get
    // exactly what it set: 0.5 is stored as 128 and reads back as about 0.502.
    const ColorRGBA32 c = text ? text->m_Color : ColorRGBA32{0, 0, 0, 0};
    *color = ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

// 0 for a negative channel or not a number, 255 above 1, else rounded to the nearest byte.
uint8_t ColorChannelToByte(float channel)
{
    // The test is negated on purpose: comparisons with NaN are false, so NaN lands here too. Both
    // range tests must precede the cast, because converting a float outside the byte's range is
    // undefined.
    if (!(channel >= 0.0f))
        return 0;
    if (channel > 1.0f)
        return 255;
    // Adding 0.5 before truncation does the rounding: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives
    // 255.5, which truncates to 255.
    return static_cast<uint8_t>(channel * 255.0f + 0.5f);
}

void GUIText_INTERNAL_set_color(ScriptingObject* self, const ColorRGBAf* color)
{
    // The channels are converted independently, so one out-of-range channel is clamped without
    // scaling the others.
    if (GUIText* text = SelfText(self))
        text->m_Color = ColorRGBA32{ColorChannelToByte(color->r), ColorChannelToByte(color->g),
                                    ColorChannelToByte(color->b), ColorChannelToByte(color->a)};
}

// One use makes two table rows, the getter and the setter, and the second has no trailing comma
// because the use supplies it. The name must be a string literal, as it is joined to the prefix at
// compile time. The doubled parentheses keep the commas of the template arguments from splitting
// the argument of NORVO_BINDING.
#define NORVO_GUITEXT_FIELD(name, type, managed, field)                                                                \
    {"NorvoEngine.GUIText::get_" name, NORVO_BINDING((TextGet<type, managed, &GUIText::field>))},                      \
    {                                                                                                                  \
        "NorvoEngine.GUIText::set_" name, NORVO_BINDING((TextSet<type, managed, &GUIText::field>))                     \
    }

// In the macro rows the second argument must be exactly the declared type of the GUIText member,
// since a pointer to member does not convert between value types. The third must match the managed
// property's type as it crosses the call.
const InternalCall kGUIElementCalls[] = {
    {"NorvoEngine.GUIElement::INTERNAL_CALL_HitTest", NORVO_BINDING(GUIElement_INTERNAL_CALL_HitTest)},
    {"NorvoEngine.GUIElement::GetScreenRect", NORVO_BINDING(GUIElement_GetScreenRect)},
    {"NorvoEngine.GUITexture::INTERNAL_get_color", NORVO_BINDING(GUITexture_INTERNAL_get_color)},
    {"NorvoEngine.GUITexture::INTERNAL_set_color", NORVO_BINDING(GUITexture_INTERNAL_set_color)},
    {"NorvoEngine.GUITexture::get_texture", NORVO_BINDING(GUITexture_get_texture)},
    {"NorvoEngine.GUITexture::set_texture", NORVO_BINDING(GUITexture_set_texture)},
    {"NorvoEngine.GUITexture::INTERNAL_get_pixelInset", NORVO_BINDING(GUITexture_INTERNAL_get_pixelInset)},
    {"NorvoEngine.GUITexture::INTERNAL_set_pixelInset", NORVO_BINDING(GUITexture_INTERNAL_set_pixelInset)},
    {"NorvoEngine.GUITexture::get_border", NORVO_BINDING(GUITexture_get_border)},
    {"NorvoEngine.GUITexture::set_border", NORVO_BINDING(GUITexture_set_border)},
    {"NorvoEngine.GUIText::get_text", NORVO_BINDING(GUIText_get_text)},
    {"NorvoEngine.GUIText::set_text", NORVO_BINDING(GUIText_set_text)},
    {"NorvoEngine.GUIText::get_material", NORVO_BINDING(GUIText_get_material)},
    {"NorvoEngine.GUIText::set_material", NORVO_BINDING(GUIText_set_material)},
    {"NorvoEngine.GUIText::Internal_GetPixelOffset", NORVO_BINDING(GUIText_Internal_GetPixelOffset)},
    {"NorvoEngine.GUIText::INTERNAL_CALL_Internal_SetPixelOffset",
     NORVO_BINDING(GUIText_INTERNAL_CALL_Internal_SetPixelOffset)},
    {"NorvoEngine.GUIText::get_font", NORVO_BINDING(GUIText_get_font)},
    {"NorvoEngine.GUIText::set_font", NORVO_BINDING(GUIText_set_font)},
    NORVO_GUITEXT_FIELD("alignment", int16_t, int, m_Alignment),
    NORVO_GUITEXT_FIELD("anchor", int16_t, int, m_Anchor),
    NORVO_GUITEXT_FIELD("lineSpacing", float, float, m_LineSpacing),
    NORVO_GUITEXT_FIELD("tabSize", float, float, m_TabSize),
    NORVO_GUITEXT_FIELD("fontSize", int, int, m_FontSize),
    NORVO_GUITEXT_FIELD("fontStyle", int, int, m_FontStyle),
    NORVO_GUITEXT_FIELD("richText", bool, MonoBoolean, m_RichText),
    {"NorvoEngine.GUIText::INTERNAL_get_color", NORVO_BINDING(GUIText_INTERNAL_get_color)},
    {"NorvoEngine.GUIText::INTERNAL_set_color", NORVO_BINDING(GUIText_INTERNAL_set_color)},
    {"NorvoEngine.GUILayer::INTERNAL_CALL_HitTest", NORVO_BINDING(GUILayer_INTERNAL_CALL_HitTest)},
};
#undef NORVO_GUITEXT_FIELD
} // namespace

// The table holds the calls of four managed classes, so this one registration covers GUIElement,
// GUILayer, GUITexture and GUIText together.
void RegisterGUIElementBindings()
{
    RegisterInternalCalls(kGUIElementCalls);
}
