/*
 * Connects the engine's scripting tables to the embedded runtime. Installation fills the tables,
 * and the engine later calls through them to start the runtime, attach its loading thread,
 * register internal calls, run the authorization dialog and stop again. One flag,
 * s_ScriptingStarted, records a successful start; domain lookup, shutdown and class registration
 * do nothing without it. So installation comes first, then the start, then
 * RegisterApplicationScriptingClasses, and the reset last.
 */
#include "Classes/ApplicationScripting.h"

#include <string>
#include <vector>

#include "Classes/Social/PlatformAlertView.h"
#include "Classes/Social/SocialBinding.h"
#include "Runtime/Animation/Bindings/LegacyAnimationBindings.h"
#include "Runtime/Animator/Bindings/AnimatorBindings.h"
#include "Runtime/Bindings/AsyncOperationWrapper.h"
#include "Runtime/Bindings/FontScripting.h"
#include "Runtime/Bindings/LastSetPass.h"
#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Bindings/UserAuthorizationOperation.h"
#include "Runtime/Foundation/Utility/UserAuthorizationManager.h"
#include "Runtime/LegacyNetworking/Bindings/LegacyNetworkingBindings.h"
#include "Runtime/Mono/Embedding/AssemblyFolderCheck.h"
#include "Runtime/Mono/Embedding/FinalizedRecords.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingAssemblies.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/Coroutine.h"
#include "Runtime/Mono/ScriptClasses/EngineScriptingHooks.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviourGUI.h"
#include "Runtime/Mono/ScriptClasses/MonoClasses.h"
#include "Runtime/Mono/ScriptClasses/ScriptComponentServices.h"
#include "Runtime/Mono/ScriptClasses/UnusedAssetScripting.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/Navigation/Bindings/NavigationBindings.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/ParticleSystems/Bindings/LegacyParticleBindings.h"
#include "Runtime/ParticleSystems/Bindings/ParticleSystemBindings.h"
#include "Runtime/ParticleSystems/Bindings/ParticleSystemRendererBindings.h"
#include "Runtime/Physics2D/Bindings/Physics2DBindings.h"
#include "Runtime/Physics3D/Bindings/PhysicsBindings.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/ProceduralMaterials/Bindings/ProceduralMaterialBindings.h"
#include "Runtime/Sound/Audio/AudioComponentBindings.h"
#include "Runtime/Sound/Audio/AudioSettingsBindings.h"
#include "Runtime/Sound/Effects/AudioEffectBindings.h"
#include "Runtime/Sound/Video/WebCamTextureBindings.h"
#include "Runtime/TerrainSystem/Bindings/TerrainBindings.h"

namespace
{
// Set only when StartScripting has succeeded completely, and cleared by ResetApplicationScripting.
bool s_ScriptingStarted = false;

// The folder must not be null, since it goes straight into a std::string. Either step can fail,
// and the flag then keeps its earlier value.
bool StartScripting(const char* managedFolder)
{
    const std::string managed = managedFolder;
    // Checked before the runtime is touched, so a bad folder is turned down with nothing started.
    if (!CheckAssemblyFolder(managed))
        return false;
    // The one folder serves twice: as a list with a single entry and as the second argument.
    if (!InitializeScriptingRuntime(std::vector<std::string>(1, managed), managed))
        return false;
    s_ScriptingStarted = true;
    return true;
}

bool IsBehaviourBeingDestroyed(Object* behaviour)
{
    // The class ID must match exactly before the downcast, because the caller passes a plain
    // Object. Null and objects of other classes answer false.
    return behaviour && behaviour->GetClassID() == MonoBehaviour::kClassID &&
           static_cast<MonoBehaviour*>(behaviour)->IsDestroying();
}

// Null while the runtime is not running: the loading thread then stays unattached.
void* CurrentDomain()
{
    return s_ScriptingStarted ? Scripting::GetCurrentDomain() : nullptr;
}

// Attaches the thread that calls it, so it has to run on the loading thread itself. The domain
// travels as void* and must be the pointer CurrentDomain gave.
void* AttachLoadingThread(void* domain)
{
    return Scripting::AttachCurrentThread(static_cast<ScriptingDomain*>(domain));
}

// Takes the pointer AttachLoadingThread returned; any other type behind the void* would make the
// cast invalid.
void DetachLoadingThread(void* thread)
{
    Scripting::DetachThread(static_cast<ScriptingThread*>(thread));
}

// The bindings library's internal calls, then those of the subsystems above it that keep their own.
void RegisterApplicationInternalCalls()
{
    RegisterAllInternalCalls();
    RegisterWebCamTextureBindings();
    RegisterLegacyAnimationBindings();
    RegisterAnimatorBindings();
    RegisterPhysics3DBindings();
    RegisterTerrainBindings();
    RegisterProceduralMaterialBindings();
    RegisterNavigationBindings();
    RegisterLegacyNetworkingBindings();
    RegisterPhysics2DBindings();
    RegisterParticleSystemBindings();
    RegisterParticleSystemRendererBindings();
    RegisterLegacyParticleBindings();
    RegisterAudioSettingsBindings();
    RegisterAudioComponentBindings();
    RegisterAudioEffectBindings();
    // The alerts of the shared social binding, made on first use.
    RegisterPlatformAlertViewBindings([] { return SocialBinding::Shared().Screens(); });
}

// The authorization dialog's game object: a transform and the engine assembly's dialog behaviour, hidden
// from scene saving (hide flags 1).
int CreateAuthorizationDialog()
{
    // Returns the new object's instance ID, or 0 on failure. The class is looked up first, so a
    // missing dialog class leaves no game object behind.
    ScriptingClass* dialogClass = GetEngineClass("UserAuthorizationDialog", true);
    if (!dialogClass)
        return 0;
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectWithHideFlags("", true, 1, "Transform", nullptr);
    if (!gameObject)
        return 0;
    if (!Norvo::AddComponent(*gameObject, MonoBehaviour::kClassID, dialogClass))
    {
        // Without its behaviour the object is useless as a dialog, and returning 0 gives the
        // caller no ID to destroy it by, so it is removed here.
        DestroyObjectWithChecks(gameObject);
        return 0;
    }
    return gameObject->GetInstanceID();
}

bool AuthorizationDialogExists(int instanceID)
{
    // Callers keep an ID rather than a pointer, and each call looks it up again, so a dialog
    // destroyed elsewhere is noticed instead of leaving a dangling pointer.
    return Object::IDToPointer(instanceID) != nullptr;
}

void DestroyAuthorizationDialog(int instanceID)
{
    DestroyObjectWithChecks(Object::IDToPointer(instanceID));
}

MonoBehaviour* AuthorizationDialogScript(int instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    // An ID can name any kind of object, so the class is compared before the cast to GameObject.
    // The result is also null when the object carries no MonoBehaviour.
    if (!object || object->GetClassID() != Norvo::GameObject::kClassID)
        return nullptr;
    return static_cast<MonoBehaviour*>(
        static_cast<Norvo::GameObject*>(object)->FindComponentByClassID(MonoBehaviour::kClassID));
}

// Engine cleanup stops the runtime only when this program started it.
void StopScripting()
{
    if (!s_ScriptingStarted)
        return;
    // The runtime is cleaned up first; the releases after it deal with records that outlast it, so
    // they must not move ahead of this call.
    CleanupScriptingRuntime();
    FreeFinalizedRecords();
    Coroutine::FreeRecordsOfEndedRuntime();
    FreeBuiltinValuesOfEndedRuntime();
    ReleaseAsyncOperationsOfEndedRuntime();
}
} // namespace

// Runs before the runtime starts: StartScripting and the other functions are only stored here and
// called later through the tables.
void InstallApplicationScripting()
{
    InstallObjectScriptingInterface();
    InstallEngineScriptingHooks();
    GetScriptingHooks().registerAllInternalCalls = &RegisterApplicationInternalCalls;
    // A reference to the shared table, so each assignment takes effect at once.
    ScriptingServices& scripting = GetScriptingServices();
    scripting.initialize = &StartScripting;
    scripting.shutdown = &StopScripting;
    scripting.isBehaviourBeingDestroyed = &IsBehaviourBeingDestroyed;
    scripting.getCurrentDomain = &CurrentDomain;
    scripting.attachCurrentThread = &AttachLoadingThread;
    scripting.detachThread = &DetachLoadingThread;
    InstallScriptComponentServices();
    InstallUnusedAssetScripting();
    InstallFontScriptingServices();
    // Unlike the table above, this one is filled locally and handed over complete in a single
    // call.
    UserAuthorizationHooks authorization;
    authorization.completeOperation = &CompleteUserAuthorizationOperation;
    authorization.createDialog = &CreateAuthorizationDialog;
    authorization.dialogExists = &AuthorizationDialogExists;
    authorization.destroyDialog = &DestroyAuthorizationDialog;
    authorization.getDialogScript = &AuthorizationDialogScript;
    SetUserAuthorizationHooks(authorization);
    InstallMonoBehaviourGUIHooks();
}

void RegisterApplicationScriptingClasses()
{
    // Without a started runtime this returns quietly, so callers need no check of their own.
    if (s_ScriptingStarted)
        RegisterMonoClasses();
}

void ResetApplicationScripting()
{
    // Assigning a default-constructed table replaces every hook at once, including the
    // internal-call registration set at installation.
    GetScriptingHooks() = ScriptingHooks();
    ResetLastSetPass();
    // From here CurrentDomain answers null and StopScripting returns at once, until another start
    // succeeds.
    s_ScriptingStarted = false;
}
