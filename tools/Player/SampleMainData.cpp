#include "tools/Player/SampleMainData.h"

#include <algorithm>
#include <vector>

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
void (*s_ExtraClasses)() = nullptr;

void RegisterWriterClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterCameraRenderingClasses();
    if (s_ExtraClasses)
        s_ExtraClasses();
}
} // namespace

bool WriteSampleMainData(const std::string& path, const SampleMainDataOptions& options)
{
    SetMainThreadID();
    const ClassRegistrationHooks savedRegistration = GetClassRegistrationHooks();
    s_ExtraClasses = options.registerClasses;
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

    SerializedFileWriter writer;
    std::vector<Object*> managers;
    const ManagerContext& context = GetManagerContext();
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int classID = context.m_ManagerClassIDs[slot];
        if (classID == -1 || std::count(options.leaveOutClassIDs.begin(), options.leaveOutClassIDs.end(), classID))
            continue;
        Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (!manager)
            continue;
        manager->ResetToDefaults();
        if (classID == BuildSettings::kClassID)
            static_cast<BuildSettings*>(manager)->m_Version = options.engineVersion;
        if (options.prepareManager)
            options.prepareManager(manager);
        managers.push_back(manager);
        writer.AddObject(slot + 1, *manager);
    }
    const bool written = writer.WriteToFile(path);

    DeleteObjectBatch(managers);
    Object::CleanupAllClasses();
    ResetManagerContext();
    Object::StaticDestroy();
    SetClassRegistrationHooks(savedRegistration);
    return written;
}
