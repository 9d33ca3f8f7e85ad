#include "Tests/Managed/EngineHost/TestKeyboard.h"

#include <string>

#include "Classes/UI/ShellKeyboard.h"
#include "Platform/UIKit/RunLoop.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Runtime/Bindings/KeyboardOnScreen.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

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

    bool typing = false;
    std::string typed;
    int pendingReturns = 0;
    bool pendingEscape = false;
};

RunLoop* s_RunLoop = nullptr;
ScriptedTypingWindow* s_Window = nullptr;
int s_Destroyed = 0;

void ShellKeyboardType(ScriptingString* text)
{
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
} // namespace

void InstallTestKeyboard()
{
    s_RunLoop = new RunLoop;
    s_Window = new ScriptedTypingWindow;
    InstallShellKeyboard(*s_RunLoop, *s_Window);
}

void TestKeyboardFrame()
{
    if (!s_RunLoop)
        return;
    s_RunLoop->RunPass();
    DeliverTypedText(*s_Window);
    s_Destroyed += DestroyPendingKeyboards();
}

void RemoveTestKeyboard()
{
    RemoveShellKeyboard();
    delete s_Window;
    delete s_RunLoop;
    s_Window = nullptr;
    s_RunLoop = nullptr;
}

void RegisterTestKeyboardInternalCalls()
{
    Scripting::RegisterInternalCall("NorvoTests.ShellKeyboard::Type",
                                    reinterpret_cast<const void*>(&ShellKeyboardType));
    Scripting::RegisterInternalCall("NorvoTests.ShellKeyboard::PressReturn",
                                    reinterpret_cast<const void*>(&ShellKeyboardPressReturn));
    Scripting::RegisterInternalCall("NorvoTests.ShellKeyboard::PressEscape",
                                    reinterpret_cast<const void*>(&ShellKeyboardPressEscape));
    Scripting::RegisterInternalCall("NorvoTests.ShellKeyboard::Typing",
                                    reinterpret_cast<const void*>(&ShellKeyboardTyping));
    Scripting::RegisterInternalCall("NorvoTests.ShellKeyboard::DestroyedCount",
                                    reinterpret_cast<const void*>(&ShellKeyboardDestroyedCount));
}
