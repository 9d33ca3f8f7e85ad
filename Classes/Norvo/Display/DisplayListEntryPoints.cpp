/*
 * Carries changes in the set of screens from the display manager into the engine. One function
 * queues the update event and hands the handles to managed code as an array; the other waits for
 * rendering to finish and then resets cameras. They share no state, and a screen's buffers must
 * still exist while the second one runs.
 */
#include "Classes/Norvo/Display/DisplayListEntryPoints.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/PlatformIOS/PendingPlatformEvents.h"

void NorvoUpdateDisplayList(const std::vector<intptr_t>& handles)
{
    // Queued ahead of the early returns below, so a missing runtime, method or element class does
    // not lose the event.
    SetDisplaysUpdatedPending();
    MonoManager* mono = IsScriptingRuntimeInitialized() ? GetMonoManagerPtr() : nullptr;
    if (!mono)
        return;
    const WellKnownScriptingClasses& wellKnown = mono->GetWellKnown();
    if (wellKnown.Display_RecreateDisplayList.IsNull() || !wellKnown.System_IntPtr)
        return;
    ScriptingArray* array = Scripting::CreateArray(wellKnown.System_IntPtr, sizeof(intptr_t), handles.size());
    // Elements are written in place as raw integers, in the order given, so index 0 in managed
    // code is the first handle.
    for (size_t i = 0; i < handles.size(); ++i)
        *static_cast<intptr_t*>(Scripting::GetArrayElementPtr(array, i, sizeof(intptr_t))) = handles[i];
    ScriptingInvocation invocation(wellKnown.Display_RecreateDisplayList);
    invocation.arguments.AddArray(array);
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception); // an escaping exception is logged by the call
}

void NorvoDetachDisplayBuffers(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
    std::vector<Object*> cameras;
    Object::FindObjectsOfType(ClassID::kCamera, &cameras, false);
    for (Object* object : cameras)
    {
        Camera& camera = *static_cast<Camera*>(object);
        // Either buffer is enough for a match, so a camera that shares just the depth buffer is
        // reset too.
        const bool rendersIntoIt =
            (color && camera.GetTargetColorBuffer(0) == color) || (depth && camera.GetTargetDepthBuffer() == depth);
        if (rendersIntoIt)
            camera.ResetTargetToScreen();
    }
}
