// The native side of NorvoEngine.Font: fonts made by scripts, their default material, fallback names,
// character table and glyph records, and requests for characters in a dynamic font's texture. A gone
// font raises NullReferenceException.
#include <vector>

#include "Runtime/Bindings/FontScripting.h"

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
// The managed CharacterInfo: index, uv, vert, width, size, style, flipped.
struct ManagedCharacterInfo
{
    // Arrays of this struct are read and written as raw memory, so the order and types of the
    // fields must match the managed struct exactly. Swapping two fields of equal size would pass
    // the size check below and still mix up the values.
    int index;
    GlyphRect uv;
    GlyphRect vert;
    float width;
    int size;
    int style;
    MonoBoolean flipped;
};
// Four bytes of index, two rectangles of 16, then width, size and style at 4 each make 48. The
// one-byte flag brings it to 49, and alignment to 4 pads it to 52.
static_assert(sizeof(ManagedCharacterInfo) == 52, "CharacterInfo crosses as 52 bytes");

Font* FontSelf(ScriptingObject* self)
{
    // Raises for a gone font, yet the callers still test for null and return a neutral value, as
    // the raise may come back to them.
    return ScriptingObjectToObjectOrThrow<Font>(self);
}

void Font_Internal_CreateFont(ScriptingObject* self, ScriptingString* name)
{
    Font* font = NewObjectForScript<Font>();
    // The name is set before the object is connected and woken, so it is already in place when
    // awake code runs.
    font->SetName(MonoStringToCpp(name).c_str());
    ConnectAndAwake(self, font);
}

ScriptingObject* Font_get_material(ScriptingObject* self)
{
    Font* font = FontSelf(self);
    // The font stores an instance ID, not a pointer, so the material is looked up afresh on each
    // read.
    return font ? Scripting::GetOrCreateManagedWrapper(
                      PPtr<Norvo::Material>::FromInstanceID(font->GetMaterialInstanceID()).Get())
                : nullptr;
}

void Font_set_material(ScriptingObject* self, ScriptingObject* material)
{
    if (Font* font = FontSelf(self))
        font->SetMaterialInstanceID(ScriptingObjectToPPtr(material).GetInstanceID());
}

MonoBoolean Font_HasCharacter(ScriptingObject* self, uint16_t character)
{
    Font* font = FontSelf(self);
    return font && font->HasCharacter(character);
}

ScriptingArray* Font_get_fontNames(ScriptingObject* self)
{
    Font* font = FontSelf(self);
    if (!font)
        return nullptr;
    return StringVectorToScriptingStringArray(font->GetFontNames());
}

void Font_set_fontNames(ScriptingObject* self, ScriptingArray* names)
{
    Font* font = FontSelf(self);
    if (!font)
        return;
    // The list takes its length from the managed array and is filled completely before the font
    // sees it, so the font gets the new names in one step.
    std::vector<std::string> list(size_t(ScriptingArrayLength(names)));
    // String elements are references, so they are fetched and converted one by one; the character
    // records further down are plain values and can be read as a block.
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = Scripting::ManagedStringToStdString(
            reinterpret_cast<ScriptingString*>(Scripting::GetArrayObjectElement(names, i)));
    font->SetFontNames(list);
}

ScriptingArray* Font_get_characterInfo(ScriptingObject* self)
{
    Font* font = FontSelf(self);
    if (!font)
        return nullptr;
    // This is a reference to the font's own vector, not a copy. Its size fixes the length of the
    // managed array and the same vector drives the loop, so the writes end exactly at the last
    // element.
    const std::vector<CharacterInfo>& records = font->GetCharacterRectsVector();
    return NewScriptingArray<ManagedCharacterInfo>(
        GetMonoManager().GetWellKnown().CharacterInfo, records.size(),
        [&](ManagedCharacterInfo* out)
        {
            // The braces fill the fields by position, so the values must stay in the struct's
            // order. The casts are needed because braces reject narrowing conversions, such as
            // unsigned index to int.
            for (const CharacterInfo& record : records)
                *out++ = ManagedCharacterInfo{
                    int(record.index),          record.uv, record.vert, record.width, record.size, record.style,
                    MonoBoolean(record.flipped)};
        });
}

void Font_set_characterInfo(ScriptingObject* self, ScriptingArray* infos)
{
    Font* font = FontSelf(self);
    if (!font)
        return;
    // Points straight into the managed array, which works only because the element layout equals
    // ManagedCharacterInfo.
    const ManagedCharacterInfo* elements = ScriptingArrayData<ManagedCharacterInfo>(infos);
    std::vector<CharacterInfo> records(size_t(ScriptingArrayLength(infos)));
    for (size_t i = 0; i < records.size(); ++i)
    {
        const ManagedCharacterInfo& in = elements[i];
        CharacterInfo& out = records[i];
        // Undoes the cast in the getter, so an index survives a round trip bit for bit: -1 becomes
        // 4294967295 here and reads back as -1.
        out.index = uint32_t(in.index);
        out.uv = in.uv;
        out.vert = in.vert;
        out.width = in.width;
        out.size = in.size;
        out.style = in.style;
        out.flipped = in.flipped != 0;
    }
    // The font is called once, after all records are converted, and never sees a half-filled
    // table.
    font->SetCharacterRects(records);
}

void Font_RequestCharactersInTexture(ScriptingObject* self, ScriptingString* characters, int size, int style)
{
    Font* font = FontSelf(self);
    // A gone font raises, but a null string is simply ignored.
    if (!font || !characters)
        return;
    MonoString* text = reinterpret_cast<MonoString*>(characters);
    // The text is passed in place as UTF-16, and the length counts 16-bit units, not characters:
    // one letter followed by one character outside the basic plane gives 3.
    font->RequestCharactersInTexture(reinterpret_cast<const uint16_t*>(mono_string_chars(text)),
                                     mono_string_length(text), size, style, nullptr, 0);
}

// Leaves the record as it was when the font lacks the character at that size and style.
MonoBoolean Font_GetCharacterInfo(ScriptingObject* self, uint16_t character, ManagedCharacterInfo* info, int size,
                                  int style)
{
    Font* font = FontSelf(self);
    // This test comes before the first write to info, which is what leaves the caller's record
    // untouched on a false answer.
    if (!font || !font->IsCharacterInTexture(character, size, style))
        return false;
    // A real bool is needed to receive the flag, since the struct holds it as a MonoBoolean byte;
    // it is copied over after the call.
    bool flipped = false;
    info->index = character;
    info->size = size;
    info->style = style;
    // The vertex rectangle is passed before the uv rectangle, the reverse of their order in the
    // struct.
    font->GetCharacterRects(character, size, style, info->vert, info->uv, flipped);
    info->flipped = flipped;
    // The width reported to scripts is the advance to the next character, not the width of the
    // vertex rectangle.
    info->width = font->GetCharacterAdvance(character, size, style);
    return true;
}

MonoBoolean Font_get_dynamic(ScriptingObject* self)
{
    Font* font = FontSelf(self);
    return font && font->IsDynamic();
}

int Font_get_fontSize(ScriptingObject* self)
{
    Font* font = FontSelf(self);
    return font ? font->GetFontSize() : 0;
}

// Without a runtime, or an engine assembly lacking the method, nobody is listening.
void NotifyScriptsOfRebuiltTexture(Font& font)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (!manager || manager->GetWellKnown().Font_InvokeTextureRebuilt_Internal.IsNull())
        return;
    // A font that no script has touched yet gets its managed wrapper made here, because the
    // callback needs an object to pass.
    ScriptingObject* wrapper = Scripting::GetOrCreateManagedWrapper(&font);
    if (!wrapper)
        return;
    ScriptingInvocation invocation(manager->GetWellKnown().Font_InvokeTextureRebuilt_Internal);
    // The font travels as an argument and the invocation is given no target object.
    invocation.arguments.AddObject(wrapper);
    invocation.InvokeChecked();
}

const InternalCall kFontCalls[] = {
    {"NorvoEngine.Font::Internal_CreateFont", NORVO_BINDING(Font_Internal_CreateFont)},
    {"NorvoEngine.Font::get_material", NORVO_BINDING(Font_get_material)},
    {"NorvoEngine.Font::set_material", NORVO_BINDING(Font_set_material)},
    {"NorvoEngine.Font::HasCharacter", NORVO_BINDING(Font_HasCharacter)},
    {"NorvoEngine.Font::get_fontNames", NORVO_BINDING(Font_get_fontNames)},
    {"NorvoEngine.Font::set_fontNames", NORVO_BINDING(Font_set_fontNames)},
    {"NorvoEngine.Font::get_characterInfo", NORVO_BINDING(Font_get_characterInfo)},
    {"NorvoEngine.Font::set_characterInfo", NORVO_BINDING(Font_set_characterInfo)},
    {"NorvoEngine.Font::RequestCharactersInTexture", NORVO_BINDING(Font_RequestCharactersInTexture)},
    {"NorvoEngine.Font::GetCharacterInfo", NORVO_BINDING(Font_GetCharacterInfo)},
    {"NorvoEngine.Font::get_dynamic", NORVO_BINDING(Font_get_dynamic)},
    {"NorvoEngine.Font::get_fontSize", NORVO_BINDING(Font_get_fontSize)},
};
} // namespace

void RegisterFontBindings()
{
    RegisterInternalCalls(kFontCalls);
}

void InstallFontScriptingServices()
{
    // The current set of services is read, one hook is changed and the set is stored again.
    // Starting from an empty set would drop hooks that were installed earlier.
    TexturesTextServices services = GetTexturesTextServices();
    services.fontTextureRebuilt = &NotifyScriptsOfRebuiltTexture;
    SetTexturesTextServices(services);
}
