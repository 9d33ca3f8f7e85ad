/*
 * Builds script objects and one skin component in memory and hands each to the file writer under
 * the file ID that its resource row gives. The skin's look comes from a table of style rows, which
 * MakeStyle and SetState turn into GUIStyle values, finding their textures by name among the
 * objects passed in. Scripts come first because the skin refers to one of them. The style values
 * travel to the output inside a callback given to the writer together with the component.
 */
#include "tools/Player/BuiltinScriptResources.h"

#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "tools/Player/BuiltinResourceRows.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// Each name serves as the row to look up, the class name and the object's name. "GUISkin" has to
// stay in the list: the loop below picks the skin's script by that text, and without it no skin is
// written.
const char* const kScripts[] = {"DeveloperConsole", "UserAuthorizationDialog", "Terrain", "GUISkin"};

// A plain aggregate, so that the table can fill it with braces. The order is left, right, top,
// bottom: the toggle's padding {15, 0, 3, 0} leaves 15 pixels at the left and 3 at the top.
struct RectOffsets
{
    int left, right, top, bottom;
};

// One style of the skin: its name, the skin textures (names without folder and extension, null for
// none) of the normal, hover, active, on-normal, on-hover and on-active states, its nine-slice border,
// padding and margin in pixels, and its alignment (0 upper left, 3 middle left, 4 middle centre).
struct StyleRow
{
    // Also the field name under which the style is written, so it is more than a label.
    const char* name;
    // States may share a texture: the button uses "button active" for both active and on-active,
    // and the textarea row borrows the textfield's textures.
    const char* normal;
    const char* hover;
    const char* active;
    const char* onNormal;
    const char* onHover;
    const char* onActive;
    // Offsets may be negative: the slider rows have a padding of -1 at both ends of their long
    // axis.
    RectOffsets border, padding, margin;
    int alignment;
};

// In the order of the GUISkin class's style fields.
const StyleRow kStyles[] = {
    {"box", "box", nullptr, nullptr, nullptr, nullptr, nullptr, {4, 4, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}, 1},
    {"button",
     "button",
     "button hover",
     "button active",
     "button on",
     "button on hover",
     "button active",
     {4, 4, 4, 4},
     {6, 6, 3, 3},
     {4, 4, 4, 4},
     4},
    {"toggle",
     "toggle",
     "toggle hover",
     "toggle active",
     "toggle on",
     "toggle on hover",
     "toggle on active",
     {4, 4, 4, 4},
     {15, 0, 3, 0},
     {4, 4, 4, 4},
     0},
    {"label", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {0, 0, 0, 0}, {3, 3, 3, 3}, {4, 4, 4, 4}, 0},
    {"textfield",
     "textfield",
     "textfield hover",
     nullptr,
     "textfield on",
     nullptr,
     nullptr,
     {4, 4, 4, 4},
     {3, 3, 3, 3},
     {4, 4, 4, 4},
     0},
    {"textarea",
     "textfield",
     "textfield hover",
     nullptr,
     "textfield on",
     nullptr,
     nullptr,
     {4, 4, 4, 4},
     {3, 3, 3, 3},
     {4, 4, 4, 4},
     0},
    {"window", "window", nullptr, nullptr, "window on", nullptr, nullptr, {4, 4, 4, 4}, {6, 6, 20, 6}, {0, 0, 0, 0}, 1},
    {"horizontalslider",
     "horizontalslider",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {3, 3, 0, 0},
     {-1, -1, 0, 0},
     {4, 4, 4, 4},
     0},
    {"horizontalsliderthumb",
     "slider thumb",
     "slidert humb hover",
     "slider thumb active",
     nullptr,
     nullptr,
     nullptr,
     {4, 4, 4, 4},
     {7, 7, 0, 0},
     {0, 0, 0, 0},
     0},
    {"verticalslider",
     "verticalslider",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {0, 0, 3, 3},
     {0, 0, -1, -1},
     {4, 4, 4, 4},
     0},
    {"verticalsliderthumb",
     "slider thumb",
     "slidert humb hover",
     "slider thumb active",
     nullptr,
     nullptr,
     nullptr,
     {4, 4, 4, 4},
     {0, 0, 7, 7},
     {0, 0, 0, 0},
     0},
    {"horizontalscrollbar",
     "horizontal scrollbar",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {4, 4, 4, 4},
     {0, 0, 0, 0},
     {1, 1, 2, 0},
     0},
    {"horizontalscrollbarthumb",
     "horizontal scrollbar thumb",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {4, 4, 4, 4},
     {8, 6, 0, 0},
     {0, 0, 0, 0},
     0},
    {"horizontalscrollbarleftbutton",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     0},
    {"horizontalscrollbarrightbutton",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     0},
    {"verticalscrollbar",
     "vertical scrollbar",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {4, 4, 4, 4},
     {0, 0, 0, 0},
     {1, 1, 1, 1},
     0},
    {"verticalscrollbarthumb",
     "vertical scrollbar thumb",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {4, 4, 4, 4},
     {0, 0, 6, 6},
     {0, 0, 0, 0},
     0},
    {"verticalscrollbarupbutton",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     0},
    {"verticalscrollbardownbutton",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     0},
    {"scrollview", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
};

// Given to all eight states of a style, also to those without a background texture.
const ColorRGBAf kTextColor(0.9f, 0.9f, 0.9f, 1.0f);

::RectOffset ToRectOffset(const RectOffsets& offsets)
{
    ::RectOffset result;
    result.left = offsets.left;
    result.right = offsets.right;
    result.top = offsets.top;
    result.bottom = offsets.bottom;
    return result;
}

// Fills one state of a style. The named texture must already be in `objects`, since the reference
// is found by searching that list.
void SetState(GUIStyleState& state, const std::vector<Object*>& objects, const char* texture)
{
    // A null name skips the lookup and stores ID 0, the empty reference.
    state.m_Background.SetInstanceID(texture ? FindWrittenObjectID(objects, ClassID::kTexture2D, texture) : 0);
    state.m_TextColor = kTextColor;
}

// Expands a table row into a full style. Values the row does not carry are set here: the text
// colour, the two focused states and word wrap.
GUIStyle MakeStyle(const StyleRow& row, const std::vector<Object*>& objects)
{
    GUIStyle style;
    style.m_Name = row.name;
    SetState(style.m_Normal, objects, row.normal);
    SetState(style.m_Hover, objects, row.hover);
    SetState(style.m_Active, objects, row.active);
    // The rows have no column for the focused states, so these get the text colour and no
    // background.
    SetState(style.m_Focused, objects, nullptr);
    SetState(style.m_OnNormal, objects, row.onNormal);
    SetState(style.m_OnHover, objects, row.onHover);
    SetState(style.m_OnActive, objects, row.onActive);
    SetState(style.m_OnFocused, objects, nullptr);
    style.m_Border = ToRectOffset(row.border);
    style.m_Padding = ToRectOffset(row.padding);
    style.m_Margin = ToRectOffset(row.margin);
    style.m_Alignment = row.alignment;
    // The textfield and textarea rows differ in their name alone, so this flag is what sets the
    // two styles apart. The std::string makes this a comparison of text; two char pointers would
    // compare addresses.
    style.m_WordWrap = std::string(row.name) == "textarea";
    return style;
}
} // namespace

void RegisterBuiltinScriptClasses()
{
    RegisterMonoClasses();
}

// Works in two stages, scripts and then the skin. A script without a row is skipped and the others
// are still written; the skin needs both its own row and the "GUISkin" script, otherwise the
// function returns with the scripts alone added.
void AddBuiltinScriptResources(SerializedFileWriter& writer, std::vector<Object*>& objects)
{
    // Stays null when "GUISkin" has no row, which later stops the skin from being made.
    MonoScript* skinScript = nullptr;
    for (const char* name : kScripts)
    {
        // An ID of 0 means there is no row for this script. The check comes before Produce, so no
        // object is created that would not be listed.
        const int fileID = BuiltinRowFileID(ClassID::kMonoScript, name);
        if (!fileID)
            continue;
        MonoScript* script =
            static_cast<MonoScript*>(Object::Produce(ClassID::kMonoScript, 0, kMemBaseObject, kCreateObjectDefault));
        script->Init("", name, "NorvoEngine", "NorvoEngine.dll", false);
        script->SetName(name);
        // The list takes the object over for later destruction, while the writer gets a reference
        // to the same object.
        objects.push_back(script);
        writer.AddObject(fileID, *script);
        if (std::string(name) == "GUISkin")
            skinScript = script;
    }

    const int skinFileID = BuiltinRowFileID(ClassID::kMonoBehaviour, "GameSkin/GameSkin.guiskin");
    if (!skinFileID || !skinScript)
        return;
    MonoBehaviour* skin =
        static_cast<MonoBehaviour*>(Object::Produce(ClassID::kMonoBehaviour, 0, kMemBaseObject, kCreateObjectDefault));
    // The engine assembly is not loaded here: the skin's class is bound when the player loads the file.
    skin->SetScriptReference(PPtr<MonoScript>(skinScript));
    skin->SetName("GameSkin");
    // Shared ownership lets the callback below keep the styles alive after this function has
    // returned, and copies of the callback share one vector.
    auto styles = std::make_shared<std::vector<GUIStyle>>();
    // Row order becomes the order in the stream, so moving a row in the table moves its field in
    // the file.
    for (const StyleRow& row : kStyles)
        styles->push_back(MakeStyle(row, objects));
    objects.push_back(skin);
    // The callback emits the skin's own fields in declaration order: the font, the styles, then
    // the custom styles. Swapping two of these steps would shift what a reader finds at each
    // position.
    writer.AddObject(skinFileID, *skin,
                     [styles](StreamedBinaryWrite& transfer)
                     {
                         // The skin's font: none (styles without a font use the built-in default font).
                         GUIFontRef font;
                         transfer.Transfer(font, "m_Font");
                         for (GUIStyle& style : *styles)
                             transfer.Transfer(style, style.m_Name.c_str());
                         // No custom styles.
                         int32_t customStyles = 0;
                         // The 32-bit count alone stands for the empty array; no elements follow
                         // it.
                         transfer.Transfer(customStyles, "m_CustomStyles");
                     });
}
