// The native side of NorvoEngine.TouchScreenKeyboard and its older twin NorvoEngine.iPhoneKeyboard.
// Each managed keyboard holds a KeyboardOnScreen with the settings it was opened with; the text and
// the done, cancelled and active states are those of the one shell keyboard every object drives.
// Calls on an object without its record answer false or "" and set nothing. Main thread, except
// Destroy from the finalizer.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/KeyboardBindingServices.h"
#include "Runtime/Bindings/KeyboardOnScreen.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

namespace
{
// The managed TouchScreenKeyboard_InternalConstructorHelperArguments and
// iPhoneKeyboard_InternalConstructorHelperArguments: non-zero means true.
struct KeyboardConstructorArguments
{
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

const KeyboardBindingServices& ShellKeyboard()
{
    return GetKeyboardBindingServices();
}

KeyboardOnScreen** KeyboardRecordSlot(ScriptingObject* self)
{
    return ManagedPtrSlot<KeyboardOnScreen>(self);
}

KeyboardOnScreen* KeyboardRecordOf(ScriptingObject* self)
{
    return static_cast<KeyboardOnScreen*>(GetManagedPtrField(self));
}

// The managed string get_text last answered, or set_text was last given, with the keyboard text it holds and the
// keyboard's text revision it was taken at: while the revision stays, get_text answers the same string without
// reading the text, so a long text is neither decoded nor allocated again on every read (a text field reads it
// every frame), and a field that wrote it compares it by reference. A text typed onto the end of the kept one, or
// written over a part of it, is converted from where the two differ only. Held by a handle of the domain it was
// made in; a keyboard opened anew starts afresh.
struct KeptKeyboardText
{
    MonoDomain* domain = nullptr;
    uint32_t handle = 0;
    int length = 0; // UTF-16 units
    std::string utf8;
    bool ascii = false;       // utf8 holds one byte per UTF-16 unit
    bool hasRevision = false; // the keyboard's text was utf8 at `revision`
    uint64_t revision = 0;
};
KeptKeyboardText g_KeptText;

std::string& TextRoom()
{
    static std::string* room = new std::string(); // outlives static destruction
    return *room;
}

bool OnlyAscii(const char* bytes, size_t length)
{
    unsigned char any = 0;
    for (size_t i = 0; i < length; ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return any < 0x80;
}

bool OnlyAsciiUnits(const mono_unichar2* units, size_t length, bool allowNul)
{
    mono_unichar2 any = 0;
    bool nul = false;
    for (size_t i = 0; i < length; ++i)
    {
        any |= units[i];
        nul |= units[i] == 0;
    }
    return any < 0x80 && (allowNul || !nul);
}

void ForgetKeptText()
{
    if (g_KeptText.handle && g_KeptText.domain == mono_domain_get())
        mono_gchandle_free(g_KeptText.handle);
    std::string room;
    room.swap(g_KeptText.utf8);
    g_KeptText = KeptKeyboardText();
    room.swap(g_KeptText.utf8); // the buffer keeps its room: a long text is copied, never allocated, each time
    g_KeptText.utf8.clear();
}

void HoldKept(ScriptingString* managed)
{
    if (g_KeptText.handle && g_KeptText.domain == mono_domain_get())
        mono_gchandle_free(g_KeptText.handle);
    g_KeptText.handle = 0;
    if (!managed)
        return;
    g_KeptText.domain = mono_domain_get();
    g_KeptText.handle = mono_gchandle_new(reinterpret_cast<MonoObject*>(managed), false);
    g_KeptText.length = mono_string_length(managed);
}

uint64_t TextRevisionNow(bool* known)
{
    *known = GetKeyboardBindingServices().textRevision != nullptr;
    return *known ? GetKeyboardBindingServices().textRevision() : 0;
}

void MarkKeptRevision()
{
    g_KeptText.revision = TextRevisionNow(&g_KeptText.hasRevision);
}

// The kept managed string while it is alive in this domain.
ScriptingString* KeptString()
{
    if (!g_KeptText.handle || g_KeptText.domain != mono_domain_get())
        return nullptr;
    MonoObject* kept = mono_gchandle_get_target(g_KeptText.handle);
    if (!kept || mono_object_get_class(kept) != mono_get_string_class() ||
        mono_string_length(reinterpret_cast<ScriptingString*>(kept)) != g_KeptText.length)
        return nullptr;
    return reinterpret_cast<ScriptingString*>(kept);
}

// The kept string while the keyboard's text has not been written since it was taken.
ScriptingString* KeptStringStillCurrent()
{
    bool known = false;
    const uint64_t revision = TextRevisionNow(&known);
    if (!known || !g_KeptText.hasRevision || g_KeptText.revision != revision)
        return nullptr;
    return KeptString();
}

void ShowKeyboard(const KeyboardOnScreen& keyboard, const char* text)
{
    ForgetKeptText();
    if (ShellKeyboard().show)
        ShellKeyboard().show(static_cast<unsigned>(keyboard.keyboardType), keyboard.autocorrection, keyboard.multiline,
                             keyboard.secure, keyboard.alert, text, keyboard.placeholder.c_str());
}

void ConstructKeyboard(ScriptingObject* self, const KeyboardConstructorArguments& arguments, ScriptingString* text,
                       ScriptingString* placeholder)
{
    KeyboardOnScreen** slot = KeyboardRecordSlot(self);
    if (!slot)
        return;
    // A second construction of one object replaces its record; the old one would otherwise leak.
    if (*slot && ForgetManagedNativeValue(*slot))
        delete *slot;
    // Freed by the finaliser, or when the runtime ends with the keyboard object alive.
    KeyboardOnScreen* keyboard = static_cast<KeyboardOnScreen*>(RecordManagedNativeValue(
        new KeyboardOnScreen, [](void* record) { delete static_cast<KeyboardOnScreen*>(record); }));
    keyboard->keyboardType = static_cast<int>(arguments.keyboardType);
    keyboard->placeholder = MonoStringToCpp(placeholder);
    keyboard->autocorrection = arguments.autocorrection != 0;
    keyboard->multiline = arguments.multiline != 0;
    keyboard->secure = arguments.secure != 0;
    keyboard->alert = arguments.alert != 0;
    *slot = keyboard;
    const std::string initial = MonoStringToCpp(text);
    ShowKeyboard(*keyboard, initial.c_str());
}

void TouchScreenKeyboard_InternalConstructorHelper(ScriptingObject* self, const KeyboardConstructorArguments* arguments,
                                                   ScriptingString* text, ScriptingString* placeholder)
{
    if (arguments)
        ConstructKeyboard(self, *arguments, text, placeholder);
}

void iPhoneKeyboard_InternalConstructorHelper(ScriptingObject* self, KeyboardConstructorArguments arguments,
                                              ScriptingString* text, ScriptingString* placeholder)
{
    ConstructKeyboard(self, arguments, text, placeholder);
}

// The shown keyboard stays on screen. Off the main thread the record is only queued.
void Keyboard_Destroy(ScriptingObject* self)
{
    KeyboardOnScreen** slot = KeyboardRecordSlot(self);
    if (!slot || !*slot)
        return;
    KeyboardOnScreen* keyboard = *slot;
    *slot = nullptr;
    if (!ForgetManagedNativeValue(keyboard))
        return;
    if (IsMainThread())
        delete keyboard;
    else
        QueueKeyboardForDestruction(keyboard);
}

// The other way: an ASCII text becomes its UTF-16 string unit by unit.
ScriptingString* KeyboardTextToManaged(const std::string& text)
{
    unsigned char any = 0;
    for (char c : text)
        any |= static_cast<unsigned char>(c);
    if (any >= 0x80 || text.size() > 0x7fffffff)
        return Scripting::StringToManagedWithLength(text.data(), text.size());
    const int32_t length = static_cast<int32_t>(text.size());
    ScriptingString* made = mono_string_new_size(mono_domain_get(), length);
    if (!made)
        return Scripting::StringToManagedWithLength(text.data(), text.size());
    mono_unichar2* units = mono_string_chars(made);
    for (int32_t i = 0; i < length; ++i)
        units[i] = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
    return made;
}

// The text typed onto the end of the kept one: the kept string's units copied, only the new ones converted.
ScriptingString* KeptTextExtendedBy(ScriptingString* kept, const std::string& text)
{
    const size_t from = g_KeptText.utf8.size();
    if (!g_KeptText.ascii || text.size() < from || text.size() > 0x7fffffff ||
        std::memcmp(text.data(), g_KeptText.utf8.data(), from) != 0 ||
        !OnlyAscii(text.data() + from, text.size() - from))
        return nullptr;
    const int32_t length = static_cast<int32_t>(text.size());
    ScriptingString* made = mono_string_new_size(mono_domain_get(), length);
    if (!made)
        return nullptr;
    mono_unichar2* units = mono_string_chars(made);
    std::memcpy(units, mono_string_chars(kept), from * sizeof(mono_unichar2));
    for (size_t i = from; i < text.size(); ++i)
        units[i] = static_cast<unsigned char>(text[i]);
    g_KeptText.utf8.append(text, from, std::string::npos);
    return made;
}

ScriptingString* Keyboard_get_text(ScriptingObject* self)
{
    if (!KeyboardRecordOf(self) || !ShellKeyboard().getText)
        return Scripting::StringToManagedWithLength("", 0);
    if (ScriptingString* current = KeptStringStillCurrent())
        return current;
    const std::string* text = ShellKeyboard().peekText ? ShellKeyboard().peekText() : nullptr;
    if (!text)
    {
        ShellKeyboard().getText(&TextRoom());
        text = &TextRoom();
    }
    ScriptingString* kept = KeptString();
    if (kept && g_KeptText.utf8 == *text)
    {
        MarkKeptRevision();
        return kept;
    }
    ScriptingString* made = kept ? KeptTextExtendedBy(kept, *text) : nullptr;
    if (!made)
    {
        made = KeyboardTextToManaged(*text);
        g_KeptText.utf8.assign(*text);
        g_KeptText.ascii = OnlyAscii(text->data(), text->size());
    }
    HoldKept(made);
    MarkKeptRevision();
    return made;
}

// A text of ASCII characters only, the usual one, is its own UTF-8: a long one is converted by a plain copy.
void KeyboardTextToUtf8(ScriptingString* text, std::string* utf8)
{
    utf8->clear();
    if (!text)
        return;
    const int length = mono_string_length(text);
    const mono_unichar2* units = mono_string_chars(text);
    mono_unichar2 any = 0;
    for (int i = 0; i < length; ++i)
        any |= units[i];
    if (any >= 0x80)
    {
        utf8->assign(MonoStringToCpp(text));
        return;
    }
    utf8->resize(static_cast<size_t>(length));
    char* bytes = &(*utf8)[0];
    for (int i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(units[i]);
}

// The units two strings share from their start.
size_t SharedUnits(const mono_unichar2* a, const mono_unichar2* b, size_t length)
{
    const size_t kBlock = 2048;
    size_t i = 0;
    while (i + kBlock <= length && std::memcmp(a + i, b + i, kBlock * sizeof(mono_unichar2)) == 0)
        i += kBlock;
    while (i < length && a[i] == b[i])
        ++i;
    return i;
}

// A write over the kept text: only the units after the part the two share are converted and written. False when
// the keyboard's text is no longer the kept one or the new units are not plain ASCII.
bool WriteOverKeptText(ScriptingString* text)
{
    ScriptingString* kept = KeptStringStillCurrent();
    if (!kept || !g_KeptText.ascii || !ShellKeyboard().replaceTextFrom || !text)
        return false;
    const size_t length = static_cast<size_t>(mono_string_length(text));
    const mono_unichar2* units = mono_string_chars(text);
    const size_t shared =
        SharedUnits(units, mono_string_chars(kept), std::min(length, static_cast<size_t>(g_KeptText.length)));
    // The whole-text write stops at a NUL character; so does this one, by leaving such texts to it.
    if (!OnlyAsciiUnits(units + shared, length - shared, false))
        return false;
    std::string& tail = TextRoom();
    tail.resize(length - shared);
    for (size_t i = shared; i < length; ++i)
        tail[i - shared] = static_cast<char>(units[i]);
    ShellKeyboard().replaceTextFrom(shared, tail.data(), tail.size());
    g_KeptText.utf8.resize(shared);
    g_KeptText.utf8.append(tail);
    HoldKept(text);
    MarkKeptRevision();
    return true;
}

void Keyboard_set_text(ScriptingObject* self, ScriptingString* text)
{
    if (!KeyboardRecordOf(self) || !ShellKeyboard().setText)
        return;
    // The string the keyboard already holds, unchanged since: nothing to write.
    if (text && KeptStringStillCurrent() == text)
        return;
    if (WriteOverKeptText(text))
        return;
    std::string& utf8 = TextRoom();
    KeyboardTextToUtf8(text, &utf8);
    ShellKeyboard().setText(utf8.c_str());
    // A NUL character ended the text written: the keyboard holds less than the string, which is not kept.
    if (!text || std::strlen(utf8.c_str()) != utf8.size())
    {
        ForgetKeptText();
        return;
    }
    HoldKept(text);
    g_KeptText.utf8.swap(utf8);
    g_KeptText.ascii = OnlyAscii(g_KeptText.utf8.data(), g_KeptText.utf8.size());
    MarkKeptRevision();
}

MonoBoolean Keyboard_TextStartsWith(ScriptingString* text, ScriptingString* start)
{
    if (!text || !start)
        return text == start;
    const int length = mono_string_length(start);
    return mono_string_length(text) >= length && std::memcmp(mono_string_chars(text), mono_string_chars(start),
                                                             static_cast<size_t>(length) * sizeof(mono_unichar2)) == 0;
}

// The change of the keyboard's text since the text field mirroring it last took it, in UTF-16 units: `removed`
// units at `from` replaced by `inserted`. False when it is not known or the text is not plain ASCII: the field then
// reads the whole text. Either way the text as it is counts as taken.
MonoBoolean Keyboard_TakeTextChange(ScriptingObject* self, int* from, int* removed, ScriptingString** inserted)
{
    *from = 0;
    *removed = 0;
    *inserted = nullptr;
    const KeyboardBindingServices& shell = ShellKeyboard();
    if (!KeyboardRecordOf(self) || !shell.takeTextChange || !shell.peekText)
        return false;
    size_t at = 0, gone = 0, added = 0;
    bool ascii = false;
    if (!shell.takeTextChange(&at, &gone, &added, &ascii) || !ascii || at > 0x7fffffff || gone > 0x7fffffff)
        return false;
    const std::string* text = shell.peekText();
    if (!text || at + added > text->size())
        return false;
    *from = static_cast<int>(at);
    *removed = static_cast<int>(gone);
    *inserted = KeyboardTextToManaged(text->substr(at, added));
    return true;
}

// The field's own edit of the text it took: `removed` units at `from` replaced by `inserted`. False, writing
// nothing, when the keyboard's text changed since it was taken or is not plain ASCII.
MonoBoolean Keyboard_ReplaceTakenText(ScriptingObject* self, int from, int removed, ScriptingString* inserted)
{
    const KeyboardBindingServices& shell = ShellKeyboard();
    if (!KeyboardRecordOf(self) || !shell.replaceTakenText || from < 0 || removed < 0)
        return false;
    std::string& bytes = TextRoom();
    KeyboardTextToUtf8(inserted, &bytes);
    // The whole-text write stops at a NUL character; these writes leave such texts to it.
    if (std::strlen(bytes.c_str()) != bytes.size())
        return false;
    return shell.replaceTakenText(static_cast<size_t>(from), static_cast<size_t>(removed), bytes.data(), bytes.size());
}

MonoBoolean Keyboard_get_hideInput()
{
    return ShellKeyboard().isInputHidden && ShellKeyboard().isInputHidden();
}

void Keyboard_set_hideInput(MonoBoolean hide)
{
    if (ShellKeyboard().setInputHidden)
        ShellKeyboard().setInputHidden(hide != 0);
}

MonoBoolean Keyboard_get_active(ScriptingObject* self)
{
    return KeyboardRecordOf(self) && ShellKeyboard().isActive && ShellKeyboard().isActive();
}

// Showing again starts from an empty text, not from what was typed before.
void Keyboard_set_active(ScriptingObject* self, MonoBoolean active)
{
    const KeyboardOnScreen* keyboard = KeyboardRecordOf(self);
    if (!keyboard)
        return;
    if (active)
        ShowKeyboard(*keyboard, nullptr);
    else if (ShellKeyboard().hide)
        ShellKeyboard().hide();
}

MonoBoolean Keyboard_get_done(ScriptingObject* self)
{
    return KeyboardRecordOf(self) && ShellKeyboard().isDone && ShellKeyboard().isDone();
}

MonoBoolean Keyboard_get_wasCanceled(ScriptingObject* self)
{
    return KeyboardRecordOf(self) && ShellKeyboard().wasCanceled && ShellKeyboard().wasCanceled();
}

Rectf Keyboard_get_area()
{
    Rectf area(0.0f, 0.0f, 0.0f, 0.0f);
    if (ShellKeyboard().getArea)
        ShellKeyboard().getArea(&area.x, &area.y, &area.width, &area.height);
    return area;
}

MonoBoolean Keyboard_get_visible()
{
    return ShellKeyboard().isActive && ShellKeyboard().isActive();
}

const InternalCall kTouchScreenKeyboardCalls[] = {
    {"NorvoEngine.TouchScreenKeyboard::Destroy", NORVO_BINDING(Keyboard_Destroy)},
    {"NorvoEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
     NORVO_BINDING(TouchScreenKeyboard_InternalConstructorHelper)},
    {"NorvoEngine.TouchScreenKeyboard::get_text", NORVO_BINDING(Keyboard_get_text)},
    {"NorvoEngine.TouchScreenKeyboard::set_text", NORVO_BINDING(Keyboard_set_text)},
    {"NorvoEngine.TouchScreenKeyboard::get_hideInput", NORVO_BINDING(Keyboard_get_hideInput)},
    {"NorvoEngine.TouchScreenKeyboard::set_hideInput", NORVO_BINDING(Keyboard_set_hideInput)},
    {"NorvoEngine.TouchScreenKeyboard::get_active", NORVO_BINDING(Keyboard_get_active)},
    {"NorvoEngine.TouchScreenKeyboard::set_active", NORVO_BINDING(Keyboard_set_active)},
    {"NorvoEngine.TouchScreenKeyboard::get_done", NORVO_BINDING(Keyboard_get_done)},
    {"NorvoEngine.TouchScreenKeyboard::get_wasCanceled", NORVO_BINDING(Keyboard_get_wasCanceled)},
    {"NorvoEngine.TouchScreenKeyboard::get_area", NORVO_BINDING(Keyboard_get_area)},
    {"NorvoEngine.TouchScreenKeyboard::get_visible", NORVO_BINDING(Keyboard_get_visible)},
    {"NorvoEngine.TouchScreenKeyboard::TextStartsWith", NORVO_BINDING(Keyboard_TextStartsWith)},
    {"NorvoEngine.TouchScreenKeyboard::TakeTextChange", NORVO_BINDING(Keyboard_TakeTextChange)},
    {"NorvoEngine.TouchScreenKeyboard::ReplaceTakenText", NORVO_BINDING(Keyboard_ReplaceTakenText)},
};

const InternalCall kiPhoneKeyboardCalls[] = {
    {"NorvoEngine.iPhoneKeyboard::Destroy", NORVO_BINDING(Keyboard_Destroy)},
    {"NorvoEngine.iPhoneKeyboard::iPhoneKeyboard_InternalConstructorHelper",
     NORVO_BINDING(iPhoneKeyboard_InternalConstructorHelper)},
    {"NorvoEngine.iPhoneKeyboard::get_text", NORVO_BINDING(Keyboard_get_text)},
    {"NorvoEngine.iPhoneKeyboard::set_text", NORVO_BINDING(Keyboard_set_text)},
    {"NorvoEngine.iPhoneKeyboard::get_hideInput", NORVO_BINDING(Keyboard_get_hideInput)},
    {"NorvoEngine.iPhoneKeyboard::set_hideInput", NORVO_BINDING(Keyboard_set_hideInput)},
    {"NorvoEngine.iPhoneKeyboard::get_active", NORVO_BINDING(Keyboard_get_active)},
    {"NorvoEngine.iPhoneKeyboard::set_active", NORVO_BINDING(Keyboard_set_active)},
    {"NorvoEngine.iPhoneKeyboard::get_done", NORVO_BINDING(Keyboard_get_done)},
    {"NorvoEngine.iPhoneKeyboard::get_area", NORVO_BINDING(Keyboard_get_area)},
    {"NorvoEngine.iPhoneKeyboard::get_visible", NORVO_BINDING(Keyboard_get_visible)},
};
} // namespace

KeyboardBindingServices& GetKeyboardBindingServices()
{
    static KeyboardBindingServices services;
    return services;
}

void RegisterKeyboardBindings()
{
    RegisterInternalCalls(kTouchScreenKeyboardCalls);
    RegisterInternalCalls(kiPhoneKeyboardCalls);
}
