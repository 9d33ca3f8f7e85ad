/*
 * Runs the shell's on-screen keyboard against a window with no display, whose typing comes from
 * managed test calls. Those calls queue text, returns and an escape on the window;
 * TestKeyboardFrame then runs the run loop, delivers the queued input and counts the keyboards it
 * destroys. A wrapper over the bindings' show slot records the settings of each show before
 * passing them on. InstallTestKeyboard must come before the frames, and RemoveTestKeyboard undoes
 * it.
 */
#include "Tests/Managed/EngineHost/TestKeyboard.h"

#include <string>

#include "Classes/UI/ShellKeyboard.h"
#include "Platform/UIKit/RunLoop.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Runtime/Bindings/KeyboardBindingServices.h"
#include "Runtime/Bindings/KeyboardOnScreen.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Player/Input/InputManager.h"

namespace
{
// Hands what the test typed to the keyboard once, while the keyboard takes typing.
class ScriptedTypingWindow : public WindowBackend
{
  public:
    bool IsWindowed() const override { return false; }
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    void PollEvents(std::vector<ApplicationEvent>&) override {}
    void Present(const PixelImage&) override {}
    bool ReadShownPixels(PixelImage&) override { return false; }
    void SetTextInput(bool on) override { typing = on; }
    // Adds to the caller's text, return count and escape flag instead of overwriting them. The
    // queue is emptied even when typing is off, so text queued while the window takes no typing is
    // dropped rather than kept for the next keyboard.
    void PollTypedText(std::string& text, int& returns, bool& escaped) override
    {
        if (typing)
        {
            text += typed;
            returns += pendingReturns;
            escaped = escaped || pendingEscape;
        }
        typed.clear();
        pendingReturns = 0;
        pendingEscape = false;
    }

    // Set through SetTextInput and read back by the Typing call.
    bool typing = false;
    std::string typed;
    int pendingReturns = 0;
    bool pendingEscape = false;
};

// The settings of the last show, recorded on the way to the shell's keyboard.
struct ShownKeyboard
{
    unsigned keyboardType = 0;
    bool autocorrection = false, multiline = false, secure = false, alert = false;
    std::string text, placeholder;
};
ShownKeyboard s_Shown;
// The show function found in the slot at install; RecordingShow forwards to it and
// RemoveTestKeyboard puts it back.
void (*s_Show)(unsigned, bool, bool, bool, bool, const char*, const char*) = nullptr;

void RecordingShow(unsigned keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                   const char* text, const char* placeholder)
{
    s_Shown.keyboardType = keyboardType;
    s_Shown.autocorrection = autocorrection;
    s_Shown.multiline = multiline;
    s_Shown.secure = secure;
    s_Shown.alert = alert;
    // Null text or placeholder is recorded as an empty string, because building a std::string from
    // a null pointer is undefined.
    s_Shown.text = text ? text : "";
    s_Shown.placeholder = placeholder ? placeholder : "";
    // The original pointers are forwarded, so a null still reaches the real show as null.
    s_Show(keyboardType, autocorrection, multiline, secure, alert, text, placeholder);
}

// type, autocorrection, multiline, secure, alert, then the text and placeholder.
void ShellKeyboardLastShown(ScriptingArray* flagArray, ScriptingString** text, ScriptingString** placeholder)
{
    const int values[5] = {static_cast<int>(s_Shown.keyboardType), s_Shown.autocorrection, s_Shown.multiline,
                           s_Shown.secure, s_Shown.alert};
    // Writes no more than the array holds: an array of three receives the type, autocorrection and
    // multiline only.
    for (size_t i = 0; i < 5 && i < Scripting::GetArrayLength(flagArray); ++i)
        *static_cast<int*>(Scripting::GetArrayElementPtr(flagArray, i, sizeof(int))) = values[i];
    *text = Scripting::StringToManaged(s_Shown.text.c_str());
    *placeholder = Scripting::StringToManaged(s_Shown.placeholder.c_str());
}

RunLoop* s_RunLoop = nullptr;
ScriptedTypingWindow* s_Window = nullptr;
// Running total over all frames; removing the keyboard does not reset it.
int s_Destroyed = 0;

void ShellKeyboardType(ScriptingString* text)
{
    // Appends, so several calls before one frame arrive as a single text: "ab" then "c" is polled
    // as "abc". Without an installed window the text is ignored.
    if (s_Window)
        s_Window->typed += MonoStringToCpp(text);
}

void ShellKeyboardPressReturn()
{
    if (s_Window)
        ++s_Window->pendingReturns;
}

void ShellKeyboardPressEscape()
{
    if (s_Window)
        s_Window->pendingEscape = true;
}

MonoBoolean ShellKeyboardTyping()
{
    return s_Window && s_Window->typing;
}

int ShellKeyboardDestroyedCount()
{
    return s_Destroyed;
}
void KeyQueuePush(int keyCode, int character, int modifiers)
{
    // Goes straight to the GUI queue, past the window and its typing flag. Key code and character
    // are cut to 16 bits.
    InputEvent event;
    event.type = 4; // key down
    event.keyCode = static_cast<uint16_t>(keyCode);
    event.character = static_cast<uint16_t>(character);
    event.modifiers = modifiers;
    GetGUIEventQueue().Push(event);
}

// The input method's composition, as the platform's input method sets it.
void CompositionSet(ScriptingString* text)
{
    GetInputManager().SetCompositionString(MonoStringToCpp(text));
}

} // namespace

void InstallTestKeyboard()
{
    s_RunLoop = new RunLoop;
    s_Window = new ScriptedTypingWindow;
    InstallShellKeyboard(*s_RunLoop, *s_Window);
    // Read after InstallShellKeyboard, so the saved function is whatever the slot holds once the
    // shell keyboard is in place. If the slot is empty it is left alone, which means RecordingShow
    // never runs without a function to forward to.
    s_Show = GetKeyboardBindingServices().show;
    if (s_Show)
        GetKeyboardBindingServices().show = &RecordingShow;
}

void TestKeyboardFrame()
{
    // The host may call this on frames when no keyboard is installed; nothing happens then.
    if (!s_RunLoop)
        return;
    // The run loop goes first, so work it carries out, such as a change of the typing state, is
    // seen by the delivery that follows in the same frame.
    s_RunLoop->RunPass();
    DeliverTypedText(*s_Window);
    s_Destroyed += DestroyPendingKeyboards();
}

void RemoveTestKeyboard()
{
    // Takes the recorder out of the slot before the keyboard itself is removed.
    if (s_Show)
        GetKeyboardBindingServices().show = s_Show;
    RemoveShellKeyboard();
    // The shell keyboard was given references to both objects, so they are freed only after it has
    // been removed. Clearing the pointers turns later frames and typing calls into no-ops.
    delete s_Window;
    delete s_RunLoop;
    s_Window = nullptr;
    s_RunLoop = nullptr;
}

void RegisterTestKeyboardInternalCalls()
{
    Scripting::RegisterInternalCall("NorvoTests.KeyQueue::Push", reinterpret_cast<const void*>(&KeyQueuePush));
    Scripting::RegisterInternalCall("NorvoTests.Composition::Set", reinterpret_cast<const void*>(&CompositionSet));
    Scripting::RegisterInternalCall("NorvoTests.ShellKeyboard::Type",
                                    reinterpret_cast<const void*>(&ShellKeyboardType));
    Scripting::RegisterInternalCall("NorvoTests.ShellKeyboard::PressReturn",
                                    reinterpret_cast<const void*>(&ShellKeyboardPressReturn));
    Scripting::RegisterInternalCall("NorvoTests.ShellKeyboard::PressEscape",
                                    reinterpret_cast<const void*>(&ShellKeyboardPressEscape));
    Scripting::RegisterInternalCall("NorvoTests.ShellKeyboard::Typing",
                                    reinterpret_cast<const void*>(&ShellKeyboardTyping));
    Scripting::RegisterInternalCall("NorvoTests.ShellKeyboard::LastShown",
                                    reinterpret_cast<const void*>(&ShellKeyboardLastShown));
    Scripting::RegisterInternalCall("NorvoTests.ShellKeyboard::DestroyedCount",
                                    reinterpret_cast<const void*>(&ShellKeyboardDestroyedCount));
}
