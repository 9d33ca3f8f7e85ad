/*
 * Runs the immediate-mode GUI pass of a script behaviour and gives the GUI code its callbacks into
 * managed code. DoGUI brackets the script's method with a native begin and end (clip stack, GUI
 * state) and a managed begin and end, then reports whether the current event was used. The managed
 * helpers are fetched through GUIMethod, and a missing one turns its call into a no-op. Exceptions
 * from the script's GUI method and from window functions go first to EndGUIFromException and are
 * logged only when it does not claim them.
 */
#include "Runtime/Mono/ScriptClasses/MonoBehaviourGUI.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/IMGUI/GUIControlIDList.h"
#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/IMGUI/GUIScriptingHooks.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Mono/Embedding/ScriptingAssemblies.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Player/Utility/InputEvent.h"

namespace
{
// The pass's managed methods, from the well-known table: looked up once per assembly load (and again
// after a domain reload refills the table) rather than by name at every OnGUI call.
ScriptingMethod GUIMethod(ScriptingMethod WellKnownScriptingClasses::*method)
{
    ScriptingAssemblies* assemblies = GetScriptingAssemblies();
    return assemblies ? assemblies->GetWellKnown().*method : Scripting::kEmptyScriptingMethod;
}

// Passes on only the first count integers, so one helper serves managed methods of different
// length: the begin call sends three values, the end call one. count must not exceed 3, the size
// of the local array.
void CallPassMethod(ScriptingMethod WellKnownScriptingClasses::*method, int first, int second, int third, int count)
{
    ScriptingInvocation invocation(GUIMethod(method));
    if (invocation.method.IsNull())
        return;
    int values[3] = {first, second, third};
    for (int i = 0; i < count; ++i)
        invocation.arguments.AddInt(values[i]);
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
}

// True when the managed pass protocol handled the exception (an exit request).
bool EndGUIFromException(ScriptingObject* exception)
{
    ScriptingInvocation invocation(GUIMethod(&WellKnownScriptingClasses::GUIUtility_EndGUIFromException));
    if (invocation.method.IsNull())
        return false;
    invocation.arguments.AddObject(exception);
    return invocation.InvokeBool();
}

void MakeMasterEventCurrent()
{
    ScriptingInvocationNoArgs invocation(GUIMethod(&WellKnownScriptingClasses::Event_Internal_MakeMasterEventCurrent));
    if (invocation.method.IsNull())
        return;
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
}

void CallWindowDelegate(const GUIWindowRecord& window)
{
    ScriptingInvocation invocation(GUIMethod(&WellKnownScriptingClasses::GUI_CallWindowDelegate));
    if (invocation.method.IsNull())
        return;
    // The order of these arguments has to match the managed method's parameters. Skin and style
    // are optional: a zero handle is sent as null without a handle lookup.
    invocation.arguments.AddObject(Scripting::GetGCHandleTarget(window.windowFunction));
    invocation.arguments.AddInt(window.id);
    invocation.arguments.AddObject(window.skin ? Scripting::GetGCHandleTarget(window.skin) : nullptr);
    invocation.arguments.AddInt(window.forceRect ? 1 : 0);
    invocation.arguments.AddFloat(window.rect.width);
    invocation.arguments.AddFloat(window.rect.height);
    invocation.arguments.AddObject(window.style ? Scripting::GetGCHandleTarget(window.style) : nullptr);
    // Logging by the invocation is off because an exit request also arrives as an exception and
    // must not appear as an error; the check below logs what remains.
    invocation.logException = false;
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
    if (exception && !EndGUIFromException(exception))
        Scripting::LogException(exception, 0, "");
}
} // namespace

// Created on first use and then kept in m_GUIScriptState, so later passes of the same behaviour
// find the same state.
GUIScriptState& MonoBehaviour::GetGUIScriptState()
{
    if (!m_GUIScriptState)
        m_GUIScriptState = NORVO_NEW(GUIScriptState, kMemDefault);
    return *m_GUIScriptState;
}

bool MonoBehaviour::DoGUI(int layoutMode, int skinMode)
{
    if (!GetInstance() || Method(kGUI).IsNull())
        return false;
    CallStart();
    // CallStart may leave the instance no longer alive, so it is checked again before any GUI
    // state is opened.
    if (!IsInstanceAlive())
        return false;
    GUIState& state = GetGUIState();
    state.clipStack.Begin(state.GetCurrentEvent());
    state.BeginOnGUI(GetGUIScriptState());
    CallPassMethod(&WellKnownScriptingClasses::GUIUtility_BeginGUI, skinMode, GetInstanceID(), layoutMode, 3);
    ScriptingInvocationNoArgs invocation(Method(kGUI));
    invocation.object = GetInstance();
    invocation.logException = false;
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
    if (exception)
    {
        // On an exception the managed end call is skipped and the clip stack is cleared rather
        // than ended, as the script may have stopped with clips still pushed. An unhandled
        // exception returns false even if the event was used; a handled one reports the event as a
        // normal pass does.
        bool handled = EndGUIFromException(exception);
        state.clipStack.Clear();
        state.EndOnGUI();
        if (!handled)
        {
            Scripting::LogException(exception, GetInstanceID(), "");
            return false;
        }
        return state.GetCurrentEvent().type == kGUIUsed;
    }
    // Only layoutMode is sent, since the count is 1; the two zeros are fillers.
    CallPassMethod(&WellKnownScriptingClasses::GUIUtility_EndGUI, layoutMode, 0, 0, 1);
    state.EndOnGUI();
    // The current event may have been re-pointed by the script (Event.current); end against it.
    state.clipStack.End(state.GetCurrentEvent());
    return state.GetCurrentEvent().type == kGUIUsed;
}

void InstallMonoBehaviourGUIHooks()
{
    GUIScriptingHooks& hooks = GetGUIScriptingHooks();
    hooks.makeMasterEventCurrent = &MakeMasterEventCurrent;
    hooks.doGUI = [](MonoBehaviour* behaviour, int layoutMode, int skinMode)
    { return behaviour->DoGUI(layoutMode, skinMode); };
    hooks.usesGUILayout = [](MonoBehaviour* behaviour) { return behaviour->GetUseGUILayout(); };
    hooks.getScriptState = [](MonoBehaviour* behaviour) { return &behaviour->GetGUIScriptState(); };
    hooks.callWindowDelegate = &CallWindowDelegate;
    hooks.releaseHandle = &Scripting::FreeGCHandle;
}
