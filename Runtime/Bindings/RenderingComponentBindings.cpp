// The native side of NorvoEngine.LensFlare, Projector, Skybox and TextMesh: the settings of lens
// flares, projectors, camera skyboxes and 3D text. Projector fields are written directly and take
// effect at the projector's next draw; the others go through their components' setters, which refresh
// the flare entry or rebuild the text mesh.
#include <algorithm>
#include <cstdint>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/CameraRendering/Flares/Flare.h"
#include "Runtime/CameraRendering/Flares/LensFlare.h"
#include "Runtime/CameraRendering/Lighting/Skybox.h"
#include "Runtime/CameraRendering/Projector/Projector.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMesh.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TexturesText/Fonts/Font.h"

namespace
{
// Getters and setters over a component resolved from `this`: a gone component raises
// NullReferenceException and answers 0.
#define COMPONENT_GETTER(Class, name, type, expression)                                                                \
    type Class##_##name(ScriptingObject* self)                                                                         \
    {                                                                                                                  \
        Class* self##Class = ScriptingObjectToObjectOrThrow<Class>(self);                                              \
        return self##Class ? static_cast<type>(self##Class->expression) : type();                                      \
    }
// The statement is pasted after the arrow and refers to the parameter by the name "value", so it
// can be a setter call or a field assignment such as m_FarClipPlane = value. With LensFlare and
// set_brightness, the macro defines LensFlare_set_brightness(self, float value). Pasting self and
// the class name makes the local selfLensFlare, which keeps it apart from the parameter self.
#define COMPONENT_SETTER(Class, name, type, statement)                                                                 \
    void Class##_##name(ScriptingObject* self, type value)                                                             \
    {                                                                                                                  \
        if (Class* self##Class = ScriptingObjectToObjectOrThrow<Class>(self))                                          \
            self##Class->statement;                                                                                    \
    }

// ---- LensFlare ----

ScriptingObject* LensFlare_get_flare(ScriptingObject* self)
{
    LensFlare* flare = ScriptingObjectToObjectOrThrow<LensFlare>(self);
    // The local named flare is the component; GetFlare() returns the Flare object assigned to it,
    // and that object is what the script receives.
    return flare ? Scripting::GetOrCreateManagedWrapper(flare->GetFlare()) : nullptr;
}

void LensFlare_set_flare(ScriptingObject* self, ScriptingObject* value)
{
    // Two kinds of lookup meet here. The component must exist, or an exception is raised; the
    // argument is resolved without throwing, so a null, gone or wrongly typed value reaches
    // SetFlare as null and clears the flare.
    if (LensFlare* flare = ScriptingObjectToObjectOrThrow<LensFlare>(self))
        flare->SetFlare(ScriptingObjectToObject<Flare>(value));
}

// These lines define whole functions, so a text search for LensFlare_get_brightness finds only its
// row in the table below. When the component is gone, a getter returns type(), which is 0.0f here.
COMPONENT_GETTER(LensFlare, get_brightness, float, GetBrightness())
COMPONENT_SETTER(LensFlare, set_brightness, float, SetBrightness(value))
COMPONENT_GETTER(LensFlare, get_fadeSpeed, float, GetFadeSpeed())
COMPONENT_SETTER(LensFlare, set_fadeSpeed, float, SetFadeSpeed(value))

void LensFlare_INTERNAL_get_color(ScriptingObject* self, ColorRGBAf* result)
{
    // The colour is written only when the component resolves; otherwise the caller's value stays
    // as it was.
    if (LensFlare* flare = ScriptingObjectToObjectOrThrow<LensFlare>(self))
        *result = flare->GetColor();
}

void LensFlare_INTERNAL_set_color(ScriptingObject* self, const ColorRGBAf* color)
{
    // The colour is passed on as floats with no clamping or rounding at this level, unlike the
    // TextMesh colour further down, which is reduced to bytes.
    if (LensFlare* flare = ScriptingObjectToObjectOrThrow<LensFlare>(self))
        flare->SetColor(*color);
}

// ---- Projector ----

COMPONENT_GETTER(Projector, get_nearClipPlane, float, m_NearClipPlane)
COMPONENT_SETTER(Projector, set_nearClipPlane, float, m_NearClipPlane = value)
COMPONENT_GETTER(Projector, get_farClipPlane, float, m_FarClipPlane)
COMPONENT_SETTER(Projector, set_farClipPlane, float, m_FarClipPlane = value)
COMPONENT_GETTER(Projector, get_fieldOfView, float, m_FieldOfView)
COMPONENT_SETTER(Projector, set_fieldOfView, float, m_FieldOfView = value)
COMPONENT_GETTER(Projector, get_aspectRatio, float, m_AspectRatio)
COMPONENT_SETTER(Projector, set_aspectRatio, float, m_AspectRatio = value)
COMPONENT_GETTER(Projector, get_orthographic, MonoBoolean, m_Orthographic)
COMPONENT_SETTER(Projector, set_orthographic, MonoBoolean, m_Orthographic = value != 0)
COMPONENT_GETTER(Projector, get_orthographicSize, float, m_OrthographicSize)
COMPONENT_SETTER(Projector, set_orthographicSize, float, m_OrthographicSize = value)
COMPONENT_GETTER(Projector, get_ignoreLayers, int, m_IgnoreLayers)
COMPONENT_SETTER(Projector, set_ignoreLayers, int, m_IgnoreLayers = static_cast<uint32_t>(value))

ScriptingObject* Projector_get_material(ScriptingObject* self)
{
    Projector* projector = ScriptingObjectToObjectOrThrow<Projector>(self);
    // The material is held as a reference in a public field and resolved by Get() on each read, so
    // the setter below has no cached pointer to refresh.
    return projector ? Scripting::GetOrCreateManagedWrapper(projector->m_Material.Get()) : nullptr;
}

// Takes the argument's instance id without a class check, as the serialized reference does.
void Projector_set_material(ScriptingObject* self, ScriptingObject* material)
{
    // Stores the id alone. A wrapper of another class is therefore kept as an id that resolves to
    // no material, and this shows only when the field is read. Skybox_set_material below sorts out
    // such arguments at once.
    if (Projector* projector = ScriptingObjectToObjectOrThrow<Projector>(self))
        projector->m_Material = PPtr<Norvo::Material>::FromInstanceID(ScriptingObjectToPPtr(material).GetInstanceID());
}

// ---- Skybox ----

ScriptingObject* Skybox_get_material(ScriptingObject* self)
{
    Skybox* skybox = ScriptingObjectToObjectOrThrow<Skybox>(self);
    // GetMaterial() already yields a pointer here, so there is no Get() step as there is for the
    // projector.
    return skybox ? Scripting::GetOrCreateManagedWrapper(skybox->GetMaterial()) : nullptr;
}

void Skybox_set_material(ScriptingObject* self, ScriptingObject* material)
{
    // The argument is resolved to a Material before it is stored. A null, gone or wrongly typed
    // argument arrives as null, so assigning one removes the skybox's material instead of raising
    // an exception.
    if (Skybox* skybox = ScriptingObjectToObjectOrThrow<Skybox>(self))
        skybox->SetMaterial(ScriptingObjectToObject<Norvo::Material>(material));
}

// ---- TextMesh ----

ScriptingString* TextMesh_get_text(ScriptingObject* self)
{
    TextMesh* text = ScriptingObjectToObjectOrThrow<TextMesh>(self);
    // Null is returned for a gone component, which lets a script tell it from a text that is
    // merely empty.
    if (!text)
        return nullptr;
    // Passing the length along keeps text with zero characters whole: "a", a zero and "b" go over
    // as 3 bytes, where a C string would stop after the first. The length counts bytes, not
    // characters.
    return Scripting::StringToManagedWithLength(text->GetText().data(), text->GetText().size());
}

void TextMesh_set_text(ScriptingObject* self, ScriptingString* value)
{
    // The managed string is converted to a std::string first, so the component receives native
    // text and keeps no tie to the managed object.
    if (TextMesh* text = ScriptingObjectToObjectOrThrow<TextMesh>(self))
        text->SetText(Scripting::ManagedStringToStdString(value));
}

ScriptingObject* TextMesh_get_font(ScriptingObject* self)
{
    TextMesh* text = ScriptingObjectToObjectOrThrow<TextMesh>(self);
    // The font is stored as a reference, and Get() resolves it at the time of the read.
    return text ? Scripting::GetOrCreateManagedWrapper(text->GetFont().Get()) : nullptr;
}

void TextMesh_set_font(ScriptingObject* self, ScriptingObject* font)
{
    // The argument is checked to be a Font before it is wrapped in a reference, so another kind of
    // object ends up as an empty reference and not as an id that cannot be resolved.
    if (TextMesh* text = ScriptingObjectToObjectOrThrow<TextMesh>(self))
        text->SetFont(PPtr<Font>(ScriptingObjectToObject<Font>(font)));
}

// In this group, fontSize and fontStyle pass through as plain int, while alignment and anchor lose
// their upper bits on the way in: 65537 is stored as 1, and 40000 reads back as -25536. For
// richText, any nonzero value counts as true.
COMPONENT_GETTER(TextMesh, get_fontSize, int, GetFontSize())
COMPONENT_SETTER(TextMesh, set_fontSize, int, SetFontSize(value))
COMPONENT_GETTER(TextMesh, get_fontStyle, int, GetFontStyle())
COMPONENT_SETTER(TextMesh, set_fontStyle, int, SetFontStyle(value))
COMPONENT_GETTER(TextMesh, get_offsetZ, float, GetOffsetZ())
COMPONENT_SETTER(TextMesh, set_offsetZ, float, SetOffsetZ(value))
// Alignment and anchor are 16-bit fields: the managed value is truncated, the stored one sign-extended.
COMPONENT_GETTER(TextMesh, get_alignment, int, GetAlignment())
COMPONENT_SETTER(TextMesh, set_alignment, int, SetAlignment(static_cast<int16_t>(value)))
COMPONENT_GETTER(TextMesh, get_anchor, int, GetAnchor())
COMPONENT_SETTER(TextMesh, set_anchor, int, SetAnchor(static_cast<int16_t>(value)))
COMPONENT_GETTER(TextMesh, get_characterSize, float, GetCharacterSize())
COMPONENT_SETTER(TextMesh, set_characterSize, float, SetCharacterSize(value))
COMPONENT_GETTER(TextMesh, get_lineSpacing, float, GetLineSpacing())
COMPONENT_SETTER(TextMesh, set_lineSpacing, float, SetLineSpacing(value))
COMPONENT_GETTER(TextMesh, get_tabSize, float, GetTabSize())
COMPONENT_SETTER(TextMesh, set_tabSize, float, SetTabSize(value))
COMPONENT_GETTER(TextMesh, get_richText, MonoBoolean, GetRichText())
COMPONENT_SETTER(TextMesh, set_richText, MonoBoolean, SetRichText(value != 0))

#undef COMPONENT_GETTER
#undef COMPONENT_SETTER

// A component below 0 gives 0, above 1 gives 255; between, rounded to the nearest byte.
uint8_t ColorComponentToByte(float value)
{
    // The order of steps matters. Negatives are raised to 0 before scaling, 0.5 is added so that
    // the truncating cast rounds, and the cap comes last so that the cast never sees more than
    // 255. So 0.5 gives 127.5 + 0.5 = 128, 1.0 gives 255.5 capped to 255, and -0.2 gives 0.5,
    // truncated to 0.
    return static_cast<uint8_t>(std::min(std::max(value, 0.0f) * 255.0f + 0.5f, 255.0f));
}

// The component stores bytes, so a colour does not always read back as it was set: 0.5 is stored
// as 128 and returns as about 0.502. 0 and 1 survive exactly, and a component set above 1 returns
// as 1.
void TextMesh_INTERNAL_get_color(ScriptingObject* self, ColorRGBAf* result)
{
    if (TextMesh* text = ScriptingObjectToObjectOrThrow<TextMesh>(self))
    {
        // One copy is taken so that all four channels come from the same stored colour.
        const ColorRGBA32 bytes = text->GetColor();
        *result = ColorRGBAf(bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, bytes.a / 255.0f);
    }
}

void TextMesh_INTERNAL_set_color(ScriptingObject* self, const ColorRGBAf* color)
{
    // The four channels are converted first and handed over in a single SetColor call, so the
    // component does not pass through a half-changed colour. The caller's pointer is read only
    // once the component has resolved.
    if (TextMesh* text = ScriptingObjectToObjectOrThrow<TextMesh>(self))
        text->SetColor(ColorRGBA32(ColorComponentToByte(color->r), ColorComponentToByte(color->g),
                                   ColorComponentToByte(color->b), ColorComponentToByte(color->a)));
}

// Ties the managed method names to the functions above, including those that exist only through
// the macros, whose names are the class, an underscore and the accessor. A new accessor needs a
// row here as well: without one it compiles, but scripts cannot reach it.
const InternalCall kRenderingComponentCalls[] = {
    {"NorvoEngine.LensFlare::get_flare", NORVO_BINDING(LensFlare_get_flare)},
    {"NorvoEngine.LensFlare::set_flare", NORVO_BINDING(LensFlare_set_flare)},
    {"NorvoEngine.LensFlare::get_brightness", NORVO_BINDING(LensFlare_get_brightness)},
    {"NorvoEngine.LensFlare::set_brightness", NORVO_BINDING(LensFlare_set_brightness)},
    {"NorvoEngine.LensFlare::get_fadeSpeed", NORVO_BINDING(LensFlare_get_fadeSpeed)},
    {"NorvoEngine.LensFlare::set_fadeSpeed", NORVO_BINDING(LensFlare_set_fadeSpeed)},
    {"NorvoEngine.LensFlare::INTERNAL_get_color", NORVO_BINDING(LensFlare_INTERNAL_get_color)},
    {"NorvoEngine.LensFlare::INTERNAL_set_color", NORVO_BINDING(LensFlare_INTERNAL_set_color)},
    {"NorvoEngine.Projector::get_nearClipPlane", NORVO_BINDING(Projector_get_nearClipPlane)},
    {"NorvoEngine.Projector::set_nearClipPlane", NORVO_BINDING(Projector_set_nearClipPlane)},
    {"NorvoEngine.Projector::get_farClipPlane", NORVO_BINDING(Projector_get_farClipPlane)},
    {"NorvoEngine.Projector::set_farClipPlane", NORVO_BINDING(Projector_set_farClipPlane)},
    {"NorvoEngine.Projector::get_fieldOfView", NORVO_BINDING(Projector_get_fieldOfView)},
    {"NorvoEngine.Projector::set_fieldOfView", NORVO_BINDING(Projector_set_fieldOfView)},
    {"NorvoEngine.Projector::get_aspectRatio", NORVO_BINDING(Projector_get_aspectRatio)},
    {"NorvoEngine.Projector::set_aspectRatio", NORVO_BINDING(Projector_set_aspectRatio)},
    {"NorvoEngine.Projector::get_orthographic", NORVO_BINDING(Projector_get_orthographic)},
    {"NorvoEngine.Projector::set_orthographic", NORVO_BINDING(Projector_set_orthographic)},
    {"NorvoEngine.Projector::get_orthographicSize", NORVO_BINDING(Projector_get_orthographicSize)},
    {"NorvoEngine.Projector::set_orthographicSize", NORVO_BINDING(Projector_set_orthographicSize)},
    {"NorvoEngine.Projector::get_ignoreLayers", NORVO_BINDING(Projector_get_ignoreLayers)},
    {"NorvoEngine.Projector::set_ignoreLayers", NORVO_BINDING(Projector_set_ignoreLayers)},
    {"NorvoEngine.Projector::get_material", NORVO_BINDING(Projector_get_material)},
    {"NorvoEngine.Projector::set_material", NORVO_BINDING(Projector_set_material)},
    {"NorvoEngine.Skybox::get_material", NORVO_BINDING(Skybox_get_material)},
    {"NorvoEngine.Skybox::set_material", NORVO_BINDING(Skybox_set_material)},
    {"NorvoEngine.TextMesh::get_text", NORVO_BINDING(TextMesh_get_text)},
    {"NorvoEngine.TextMesh::set_text", NORVO_BINDING(TextMesh_set_text)},
    {"NorvoEngine.TextMesh::get_font", NORVO_BINDING(TextMesh_get_font)},
    {"NorvoEngine.TextMesh::set_font", NORVO_BINDING(TextMesh_set_font)},
    {"NorvoEngine.TextMesh::get_fontSize", NORVO_BINDING(TextMesh_get_fontSize)},
    {"NorvoEngine.TextMesh::set_fontSize", NORVO_BINDING(TextMesh_set_fontSize)},
    {"NorvoEngine.TextMesh::get_fontStyle", NORVO_BINDING(TextMesh_get_fontStyle)},
    {"NorvoEngine.TextMesh::set_fontStyle", NORVO_BINDING(TextMesh_set_fontStyle)},
    {"NorvoEngine.TextMesh::get_offsetZ", NORVO_BINDING(TextMesh_get_offsetZ)},
    {"NorvoEngine.TextMesh::set_offsetZ", NORVO_BINDING(TextMesh_set_offsetZ)},
    {"NorvoEngine.TextMesh::get_alignment", NORVO_BINDING(TextMesh_get_alignment)},
    {"NorvoEngine.TextMesh::set_alignment", NORVO_BINDING(TextMesh_set_alignment)},
    {"NorvoEngine.TextMesh::get_anchor", NORVO_BINDING(TextMesh_get_anchor)},
    {"NorvoEngine.TextMesh::set_anchor", NORVO_BINDING(TextMesh_set_anchor)},
    {"NorvoEngine.TextMesh::get_characterSize", NORVO_BINDING(TextMesh_get_characterSize)},
    {"NorvoEngine.TextMesh::set_characterSize", NORVO_BINDING(TextMesh_set_characterSize)},
    {"NorvoEngine.TextMesh::get_lineSpacing", NORVO_BINDING(TextMesh_get_lineSpacing)},
    {"NorvoEngine.TextMesh::set_lineSpacing", NORVO_BINDING(TextMesh_set_lineSpacing)},
    {"NorvoEngine.TextMesh::get_tabSize", NORVO_BINDING(TextMesh_get_tabSize)},
    {"NorvoEngine.TextMesh::set_tabSize", NORVO_BINDING(TextMesh_set_tabSize)},
    {"NorvoEngine.TextMesh::get_richText", NORVO_BINDING(TextMesh_get_richText)},
    {"NorvoEngine.TextMesh::set_richText", NORVO_BINDING(TextMesh_set_richText)},
    {"NorvoEngine.TextMesh::INTERNAL_get_color", NORVO_BINDING(TextMesh_INTERNAL_get_color)},
    {"NorvoEngine.TextMesh::INTERNAL_set_color", NORVO_BINDING(TextMesh_INTERNAL_set_color)},
};
} // namespace

// Must run before scripts use any of these four classes, because their native methods are bound by
// this call alone.
void RegisterRenderingComponentBindings()
{
    // The array itself is passed, without a count or an end marker, so its type carries the number
    // of rows and added rows are picked up without a change here.
    RegisterInternalCalls(kRenderingComponentCalls);
}
