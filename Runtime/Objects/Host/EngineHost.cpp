/*
 * Runs the object model's start-up steps in a fixed order, with the caller's callbacks slotted
 * between them, and destroys the registry at the stop. A start begins by destroying the previous
 * registry, so it can directly follow an earlier start. The only state carried from start to stop
 * is whether the field renames are to be cleared.
 */
#include "Runtime/Objects/Host/EngineHost.h"

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Services/ObjectsServices.h"

namespace
{
bool s_ClearFieldRenames = false;
}

void StartEngineHost(const EngineHostOptions& options)
{
    SetMainThreadID();
    Object::StaticDestroy();
    if (options.resetServices)
        ResetObjectsServices();
    if (options.clearFieldRenames)
        ClearFieldRenames();
    // Stored because StopEngineHost takes no options; the stop resets it, so a second stop in a
    // row leaves the renames alone.
    s_ClearFieldRenames = options.clearFieldRenames;
    if (options.prepare)
        options.prepare();
    Object::StaticInitialize();
    if (options.registerClasses)
        options.registerClasses();
    Object::InitializeAllClasses();
    if (options.messages)
    {
        CreateMessageHandler();
        if (options.initializeCallbacks)
            Object::CallInitializeCallbacks();
        if (options.registerMessages)
            options.registerMessages();
        BuildMessageHandlerTables();
    }
    if (options.managerContext)
    {
        ResetManagerContext();
        ManagerContext::Initialize();
    }
    if (options.postInitializeCallbacks)
        Object::CallPostInitializeCallbacks();
    if (options.installServices)
        options.installServices();
}

void StopEngineHost()
{
    Object::StaticDestroy();
    if (s_ClearFieldRenames)
        ClearFieldRenames();
    s_ClearFieldRenames = false;
}
