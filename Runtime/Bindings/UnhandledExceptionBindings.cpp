#include "Runtime/Bindings/UnhandledExceptionBindings.h"

#include <cstdio>
#include <cstdlib>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Player/Prefs/PlayerPrefs.h"

void NativeUnhandledExceptionHandler()
{
    if (!IsMainThread())
        return;
    // Preferences the game set and the log entries up to the exception are written; nothing else may
    // run, not even exit handlers.
    PlayerPrefs::Sync();
    std::fflush(nullptr);
    std::_Exit(1);
}

namespace
{
const InternalCall kUnhandledExceptionCalls[] = {
    {"NorvoEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler",
     NORVO_BINDING(NativeUnhandledExceptionHandler)},
};
} // namespace

void RegisterUnhandledExceptionBindings()
{
    RegisterInternalCalls(kUnhandledExceptionCalls);
}
