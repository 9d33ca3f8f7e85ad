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

void ShowKeyboard(const KeyboardOnScreen& keyboard, const char* text)
{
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

ScriptingString* Keyboard_get_text(ScriptingObject* self)
{
    std::string text;
    if (KeyboardRecordOf(self) && ShellKeyboard().getText)
        ShellKeyboard().getText(&text);
    return Scripting::StringToManagedWithLength(text.data(), text.size());
}

void Keyboard_set_text(ScriptingObject* self, ScriptingString* text)
{
    if (KeyboardRecordOf(self) && ShellKeyboard().setText)
        ShellKeyboard().setText(MonoStringToCpp(text).c_str());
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
