/*
 * Swaps the process-wide class registration and transform hierarchy hooks for the lifetime of one
 * object and puts the saved ones back at its end. In between, the constructor runs the class
 * start-up in a fixed order, with the caller's extra classes registered after the built-in ones.
 */
#include "tools/Player/WriterRuntime.h"

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#if NORVO_SAMPLE_HAS_NETWORKING
#include "Runtime/LegacyNetworking/LegacyNetworkingClasses.h"
#endif
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"

namespace
{
// The registration hook takes no arguments, so the constructor hands the caller's function over
// through this static and clears it when done.
void (*s_ExtraClasses)() = nullptr;

void RegisterWriterClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterCameraRenderingClasses();
    RegisterSampleManagerClasses();
    if (s_ExtraClasses)
        s_ExtraClasses();
}
} // namespace

void RegisterSampleManagerClasses()
{
#if NORVO_SAMPLE_HAS_NETWORKING
    RegisterLegacyNetworkingClasses();
#endif
}

// Both sets of hooks are saved in the initialiser list, before the body replaces them.
WriterRuntime::WriterRuntime(void (*extraClasses)())
    : m_SavedRegistration(GetClassRegistrationHooks()), m_SavedHierarchy(GetTransformHierarchyHooks())
{
    SetMainThreadID();
    InstallTransformHierarchyServices();
    s_ExtraClasses = extraClasses;
    ClassRegistrationHooks registration;
    registration.registerBuiltinClasses = &RegisterWriterClasses;
    SetClassRegistrationHooks(registration);
    ResetManagerContext();
    Object::StaticInitialize();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    // As at engine start: the managers' defaults need what the class initialise steps build (the input
    // axes name their keys through the key-name table), and those steps register message handlers.
    CreateMessageHandler();
    Object::CallInitializeCallbacks();
    ManagerContext::Initialize();
    s_ExtraClasses = nullptr;
}

WriterRuntime::~WriterRuntime()
{
    // Classes are cleaned up while this object's hooks are still installed; the saved ones return
    // last.
    Object::CleanupAllClasses();
    ResetManagerContext();
    Object::StaticDestroy();
    SetClassRegistrationHooks(m_SavedRegistration);
    SetTransformHierarchyHooks(m_SavedHierarchy);
}
