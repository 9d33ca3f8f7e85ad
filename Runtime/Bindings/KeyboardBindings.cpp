// The native side of NorvoEngine.TouchScreenKeyboard and its older twin NorvoEngine.iPhoneKeyboard.
// Each managed keyboard holds a KeyboardOnScreen with the settings it was opened with; the text and
// the done, cancelled and active states are those of the one shell keyboard every object drives.
// Calls on an object without its record answer false or "" and set nothing. Main thread, except
// Destroy from the finalizer.
#include <cstdint>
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

// The managed string get_text last answered, or set_text was last given, with the keyboard text it holds: while
// the keyboard's text stays that, get_text answers the same string, so a long text is neither decoded nor
// allocated again on every read (a text field reads it every frame), and a field that wrote it compares it by
// reference. Held by a handle of the domain it was made in; a keyboard opened anew starts afresh.
struct KeptKeyboardText
{
    MonoDomain* domain = nullptr;
    uint32_t handle = 0;
    int length = 0; // UTF-16 units
    std::string utf8;
};
KeptKeyboardText g_KeptText;

std::string& TextRoom()
{
    static std::string* room = new std::string(); // outlives static destruction
    return *room;
}

void ForgetKeptText()
{
    if (g_KeptText.handle && g_KeptText.domain == mono_domain_get())
        mono_gchandle_free(g_KeptText.handle);
    g_KeptText = KeptKeyboardText();
}

// The buffers keep their room between reads and writes: a long text is copied, never allocated, each time.
void KeepText(ScriptingString* managed, const std::string& utf8)
{
    std::string room;
    room.swap(g_KeptText.utf8);
    ForgetKeptText();
    room.swap(g_KeptText.utf8);
    if (!managed)
        return;
    g_KeptText.domain = mono_domain_get();
    g_KeptText.handle = mono_gchandle_new(reinterpret_cast<MonoObject*>(managed), false);
    g_KeptText.length = mono_string_length(managed);
    g_KeptText.utf8.assign(utf8);
}

ScriptingString* KeptTextFor(const std::string& text)
{
    if (!g_KeptText.handle || g_KeptText.domain != mono_domain_get() || g_KeptText.utf8 != text)
        return nullptr;
    MonoObject* kept = mono_gchandle_get_target(g_KeptText.handle);
    if (!kept || mono_object_get_class(kept) != mono_get_string_class() ||
        mono_string_length(reinterpret_cast<ScriptingString*>(kept)) != g_KeptText.length)
        return nullptr;
    return reinterpret_cast<ScriptingString*>(kept);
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

ScriptingString* Keyboard_get_text(ScriptingObject* self)
{
    if (!KeyboardRecordOf(self) || !ShellKeyboard().getText)
        return Scripting::StringToManagedWithLength("", 0);
    std::string& text = TextRoom();
    ShellKeyboard().getText(&text);
    if (ScriptingString* kept = KeptTextFor(text))
        return kept;
    ScriptingString* made = KeyboardTextToManaged(text);
    KeepText(made, text);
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

void Keyboard_set_text(ScriptingObject* self, ScriptingString* text)
{
    if (!KeyboardRecordOf(self) || !ShellKeyboard().setText)
        return;
    std::string& utf8 = TextRoom();
    KeyboardTextToUtf8(text, &utf8);
    ShellKeyboard().setText(utf8.c_str());
    KeepText(text, utf8);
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
