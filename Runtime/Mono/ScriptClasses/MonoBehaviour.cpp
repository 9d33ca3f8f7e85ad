/*
 * Ties a script component to its managed instance and forwards engine events to the script's
 * methods. RebuildMonoInstance makes the script cache and the instance; event calls then find
 * their methods in that cache, where Method answers an empty method for what the script lacks.
 * AddToManager registers the component for the calls its script implements and wakes it, and
 * RemoveFromManager undoes the registration. Script code may destroy the component in the middle
 * of a call, so IsInstanceAlive is tested before going on. Starts, Invoke calls and timed
 * coroutine waits are delayed calls under one instance ID, told apart by their callback.
 */
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"

#include <cstdlib>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/IMGUI/GUIControlIDList.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/RanClassLog.h"
#include "Runtime/Mono/Embedding/ScriptingAssemblies.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingThunks.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/Coroutine.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/WWW/WWW.h"

NORVO_IMPLEMENT_OBJECT_CLASS(MonoBehaviour)

namespace
{
void CallStartDelayed(Object* object, void*)
{
    static_cast<MonoBehaviour*>(object)->CallStart();
}

// Compares the text, since the scheduled call holds its own copy of the name, made by Invoke, at
// another address.
bool NameMatches(void* callUserData, void* matchData)
{
    return std::strcmp(static_cast<const char*>(callUserData), static_cast<const char*>(matchData)) == 0;
}

// A coroutine started from an enumerator object has no method, so it cannot be found by name.
bool CoroutineNameMatches(void* callUserData, void* matchData)
{
    Coroutine* coroutine = static_cast<Coroutine*>(callUserData);
    return coroutine->method &&
           std::strcmp(Scripting::GetMethodName(coroutine->method), static_cast<const char*>(matchData)) == 0;
}

// Compares addresses, so only the very enumerator object that started the coroutine matches.
bool CoroutineEnumeratorMatches(void* callUserData, void* matchData)
{
    return static_cast<Coroutine*>(callUserData)->enumerator == matchData;
}

bool CoroutineRecordMatches(void* callUserData, void* matchData)
{
    return callUserData == matchData;
}

void RenderObjectOfScript(Norvo::Component& behaviour)
{
    static_cast<MonoBehaviour&>(behaviour).RenderObject();
}

void RenderImageFilterOfScript(Norvo::Component& behaviour, Object* source, Object* destination)
{
    static_cast<MonoBehaviour&>(behaviour).RenderImageFilter(source, destination);
}

// The member pointer picks which attribute class to look for. The answer is false while the
// scripting assemblies or that class are absent.
bool RenderImageMethodHas(const ScriptingMethod& method, ScriptingClass* WellKnownScriptingClasses::*attribute)
{
    ScriptingAssemblies* assemblies = GetScriptingAssemblies();
    ScriptingClass* klass = assemblies ? assemblies->GetWellKnown().*attribute : nullptr;
    return klass && Scripting::MethodHasAttribute(method.method, klass);
}

// Bit of the awake mode set when animation just wrote the component's properties.
const int kDidApplyAnimationPropertiesMode = 0x10;

// The class name the call-failure messages show: the script asset's own, else the bound class's.
std::string MessageClassName(const MonoBehaviour& behaviour)
{
    if (MonoScript* script = behaviour.GetScript().Get())
        return script->GetScriptClassName();
    ScriptingClass* klass = behaviour.GetClass();
    return klass ? Scripting::GetClassName(klass) : "";
}

// The unboxed argument for a numeric parameter: its own type's value, or the accepted conversions
// between Double, Single and Int32 (toward zero); null when none applies.
void* ConvertNumericArgument(ScriptingObject* argument, int parameterCode, uint64_t& storage)
{
    // The primitive type codes form one range from Boolean to Double, so this test turns away
    // strings, objects and structs before the unboxing.
    int argumentCode = Scripting::GetTypeEnum(mono_class_get_type(Scripting::GetObjectClass(argument)));
    if (argumentCode < Scripting::kTypeBoolean || argumentCode > Scripting::kTypeDouble)
        return nullptr;
    void* data = mono_object_unbox(argument);
    // With equal types the pointer goes straight into the box, and is good only while the argument
    // object is.
    if (argumentCode == parameterCode)
        return data;
    // Conversions go through a double, which holds every Int32 and Single exactly. A Double 3.7
    // for an Int32 parameter becomes 3, and an Int32 7 for a Single parameter becomes 7.0.
    double number = 0;
    if (argumentCode == Scripting::kTypeDouble)
        number = *static_cast<double*>(data);
    else if (argumentCode == Scripting::kTypeSingle)
        number = *static_cast<float*>(data);
    else if (argumentCode == Scripting::kTypeInt32)
        number = *static_cast<int32_t*>(data);
    else
        return nullptr;
    if (parameterCode == Scripting::kTypeDouble)
        std::memcpy(&storage, &number, sizeof(number));
    else if (parameterCode == Scripting::kTypeSingle && argumentCode != Scripting::kTypeSingle)
    {
        float f = static_cast<float>(number);
        std::memcpy(&storage, &f, sizeof(f));
    }
    else if (parameterCode == Scripting::kTypeInt32 && argumentCode != Scripting::kTypeInt32)
    {
        int32_t i = static_cast<int32_t>(number);
        std::memcpy(&storage, &i, sizeof(i));
    }
    else
        return nullptr;
    // The storage belongs to the caller and must last until the invocation has read it, which is
    // why the caller passes a member and not a local of this function.
    return &storage;
}

// The counterpart of the malloc in Invoke, handed to CallDelayed as the clean-up of the copied
// name.
void FreeName(void* name)
{
    std::free(name);
}
} // namespace

MonoBehaviour::MonoBehaviour(MemLabel label)
    : Behaviour(label), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this)
{
}

MonoBehaviour::~MonoBehaviour()
{
    {
        ObjectMapAutoLock lock;
        ReleaseMonoInstance();
        // Waits that hold this behaviour's address (asynchronous operations) must let go of it now.
        StopAllCoroutines();
    }
    // Waits still scheduled for these records hold references: detach them from this behaviour.
    while (Coroutine* coroutine = m_CoroutineHead)
    {
        coroutine->Unlink();
        coroutine->behaviour = nullptr;
    }
    RemoveNodes();
    NORVO_DELETE(m_GUIScriptState, kMemDefault);
    DestroyCustomFilter();
}

// Cuts the link from both sides. A managed object that scripts still refer to finds a null native
// pointer, and without a cache Method answers the empty method and GetScriptType answers not
// initialized, so later engine calls find nothing to run.
void MonoBehaviour::ReleaseMonoInstance()
{
    if (ScriptingObject* instance = GetCachedScriptingObject())
        Scripting::SetCachedPtrInWrapper(instance, nullptr);
    SetCachedScriptingObject(nullptr);
    ReleaseScriptCache(m_ScriptCache);
    m_ScriptCache = nullptr;
}

// Both the destructor and RemoveFromManager call this, so it also runs for a component that has
// already left the lists.
void MonoBehaviour::RemoveNodes()
{
    m_UpdateNode.Unlink();
    m_FixedUpdateNode.Unlink();
    m_LateUpdateNode.Unlink();
    if (GUIManager* gui = GetGUIManager())
        gui->RemoveBehaviour(this);
    if (GetRenderingServices().removeRenderObjectBehaviour)
        GetRenderingServices().removeRenderObjectBehaviour(*this);
}

ScriptingClass* MonoBehaviour::GetClass() const
{
    return m_ScriptCache ? m_ScriptCache->klass : nullptr;
}

int MonoBehaviour::GetScriptType() const
{
    return m_ScriptCache ? m_ScriptCache->scriptType : kScriptTypeNotInitialized;
}

std::string MonoBehaviour::GetScriptClassName() const
{
    if (MonoScript* script = m_Script.Get())
        return script->GetScriptFullClassName();
    ScriptingClass* klass = GetClass();
    if (!klass)
        return std::string();
    const char* nameSpace = Scripting::GetClassNamespace(klass);
    // Namespace "Game" and class "Door" give "Game.Door"; an empty namespace gives just "Door",
    // without a leading dot.
    return *nameSpace ? std::string(nameSpace) + "." + Scripting::GetClassName(klass) : Scripting::GetClassName(klass);
}

// An instance can exist and yet be dead, when its native pointer has been cleared. Code that has
// just run a script method asks this before it goes on with the component.
bool MonoBehaviour::IsInstanceAlive() const
{
    ScriptingObject* instance = GetInstance();
    return instance && Scripting::GetCachedPtrFromWrapper(instance) != nullptr;
}

const ScriptingMethod& MonoBehaviour::Method(int index) const
{
    // A negative index turns into a huge number in the cast and fails the same range test, so -1
    // yields the empty method like an index past the end. Otherwise the reference points into the
    // script cache and is good only while the cache is held.
    if (!m_ScriptCache || static_cast<size_t>(index) >= m_ScriptCache->methods.size())
        return Scripting::kEmptyScriptingMethod;
    return m_ScriptCache->methods[static_cast<size_t>(index)];
}

// Answers false for a missing method or instance as well as for an exception, so a caller that
// must tell them apart tests Method first, as CallAwake does. The cache's direct entry is used
// when there is one, else a general invocation.
bool MonoBehaviour::CallMethod(int index)
{
    const ScriptingMethod& method = Method(index);
    if (method.IsNull() || !GetInstance())
        return false;
    if (ScriptingVoidThunk thunk = m_ScriptCache->FrameThunk(index))
        return Scripting::CallVoidThunk(thunk, GetInstance(), GetInstanceID());
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = GetInstance();
    invocation.logObject = GetInstanceID();
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
    return exception == nullptr;
}

// A component without a game object counts as inactive, which is why AwakeFromLoad has a separate
// test for scriptable objects.
bool MonoBehaviour::IsGameObjectActive() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject && gameObject->IsActive();
}

// Swaps the class of a component that may be in use. It leaves the managers first, while the old
// cache still knows the old class's disable methods, and rejoins with the new cache, whose methods
// decide the new registrations.
void MonoBehaviour::SetClass(ScriptingClass* klass, ScriptingObject* existing)
{
    bool added = IsAddedToManager();
    if (added)
        RemoveFromManager();
    RebuildMonoInstance(klass, existing);
    // Asked again, because the old script's disable methods and the new constructor ran in between
    // and may have changed the answer.
    if (added && IsAddedToManager())
        AddToManager();
}

void MonoBehaviour::RebuildMonoInstance(ScriptingClass* klass, ScriptingObject* existing)
{
    ReleaseMonoInstance();
    // A cache comes back even for an unusable class, with a script type that says why. The
    // component keeps it, but has no instance, and the calling methods take that as nothing to
    // call.
    m_ScriptCache = BuildScriptCache(klass, GetInstanceID());
    RetainScriptCache(m_ScriptCache);
    if (!IsValidScriptType(m_ScriptCache->scriptType))
    {
        if (IsPlayModeActive())
        {
            std::string text;
            GetScriptTypeErrorMessage(text, m_ScriptCache->scriptType, klass ? Scripting::GetClassName(klass) : "");
            ReportLogMessage(text.c_str(), 0, "", __LINE__, 512, GetInstanceID());
        }
        return;
    }
    // An object handed in is connected as it is; no constructor is run on it here.
    if (existing)
    {
        Scripting::ConnectManagedWrapper(existing, this);
        return;
    }
    ScriptingObject* instance = Scripting::NewObject(klass);
    if (!instance)
    {
        if (IsPlayModeActive())
        {
            std::string text =
                std::string("The script behaviour '") + GetScriptClassName() + "' could not be instantiated!";
            ReportLogMessage(text.c_str(), 0, "", __LINE__, 512, GetInstanceID());
        }
        return;
    }
    // Connected before the constructor runs, so constructor code that calls back into the engine
    // already finds this component.
    instance = Scripting::ConnectManagedWrapper(instance, this);
    ScriptingObject* exception = nullptr;
    Scripting::RunDefaultConstructor(instance, &exception);
    // A constructor that throws is logged, but the instance stays connected and in use.
    if (exception)
        Scripting::LogException(exception, Scripting::GetManagedInstanceID(instance), nullptr);
}

void MonoBehaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // The script decides which messages the component wants.
    if (Norvo::GameObject* gameObject = GetGameObject())
        gameObject->UpdateMessageMask();
    if (!GetInstance())
    {
        Behaviour::AwakeFromLoad(mode);
        return;
    }
    // Tested as one bit among others: mode 0x11 gives 0x11 & 0x10 = 0x10 and the call is made,
    // while mode 0x01 gives 0.
    if ((mode & kDidApplyAnimationPropertiesMode) && IsGameObjectActive() &&
        !Method(kDidApplyAnimationProperties).IsNull())
        CallMethod(kDidApplyAnimationProperties);
    // An enabled component on an active game object is not woken here, since AddToManager has its
    // own CallAwake, made after the registrations.
    if (GetEnabled() && IsGameObjectActive())
    {
        Behaviour::AwakeFromLoad(mode);
        return;
    }
    if (!m_DidAwake)
    {
        int type = GetScriptType();
        bool scriptable =
            type == kScriptTypeScriptableObjectDerived || type == kScriptTypeEditorScriptableObjectDerived;
        // What is left is a disabled component, which is still woken if its game object is active,
        // and a scriptable object, which is woken whatever the game object says and gets its
        // enable call here too.
        if (IsGameObjectActive() || scriptable)
        {
            CallAwake();
            // The awake call may have destroyed the object, and the base class's part must not
            // follow then.
            if (!IsInstanceAlive())
                return;
            if (scriptable)
            {
                CallMethod(kOnEnable);
                if (!IsInstanceAlive())
                    return;
            }
        }
    }
    Behaviour::AwakeFromLoad(mode);
}

void MonoBehaviour::Reset()
{
    // Only outside play mode. A script without the method is passed over, as CallMethodIfAvailable
    // then just answers false.
    if (GetInstance() && !IsPlayModeActive())
        CallMethodIfAvailable("Reset");
}

ScriptingArray* MonoBehaviour::GetRequiredComponents() const
{
    return GetRequiredComponentsOfClass(GetClass());
}

ScriptingArray* MonoBehaviour::GetRequiredComponentsOfClass(ScriptingClass* klass)
{
    // The work is done by a managed helper that takes the class's Type object. Null comes back
    // when there is no class or the helper was not found.
    const ScriptingMethod& method = GetMonoManager().GetWellKnown().AttributeHelperEngine_GetRequiredComponents;
    if (!klass || method.IsNull())
        return nullptr;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddObject(Scripting::GetTypeObject(klass));
    ScriptingObject* exception = nullptr;
    return reinterpret_cast<ScriptingArray*>(invocation.Invoke(&exception));
}

int MonoBehaviour::GetScriptExecutionOrder() const
{
    MonoScript* script = m_Script.Get();
    // Without a script asset the order is 0, the same that components other than scripts count as.
    return script ? script->GetExecutionOrder() : 0;
}

void MonoBehaviour::CallAwake()
{
    // Set before the call, so that script code which leads back to AddToManager does not wake the
    // component twice.
    m_DidAwake = 1;
    if (IsRanClassLogOn())
        NoteClassWoke(GetClass());
    if (Method(kAwake).IsNull())
        return;
    // The method is known to exist, so false here points to an exception: the component is
    // switched off, unless the call has destroyed it.
    if (!CallMethod(kAwake) && IsInstanceAlive())
        SetEnabled(false);
}

// Reached from the scheduled call, from update calls and from the image filter, whichever comes
// first; the flag makes the later ones do nothing. It is set before the script runs, so a nested
// call from inside the start method returns at once.
void MonoBehaviour::CallStart()
{
    if (m_DidStart)
        return;
    m_DidStart = 1;
    // Goes through CallMethodInactive and not CallMethod, because a method declared to return
    // IEnumerator has to go on as a coroutine.
    if (!Method(kCoroutineMain).IsNull())
        CallMethodInactive(Method(kCoroutineMain), nullptr);
    if (!Method(kCoroutineStart).IsNull() && IsInstanceAlive())
        CallMethodInactive(Method(kCoroutineStart), nullptr);
}

void MonoBehaviour::Update()
{
    CallUpdateMethod(kUpdate);
}

void MonoBehaviour::LateUpdate()
{
    CallUpdateMethod(kLateUpdate);
}

void MonoBehaviour::FixedUpdate()
{
    CallUpdateMethod(kFixedUpdate);
}

void MonoBehaviour::RenderObject()
{
    CallUpdateMethod(kRenderObject);
}

void MonoBehaviour::CallUpdateMethod(ScriptFixedMethod method)
{
    if (!GetInstance())
        return;
    // The scheduled start may not have come yet, so it is made up for here and the script sees its
    // start method before its first update.
    if (!m_DidStart)
        CallStart();
    // Start may have destroyed the behaviour or deactivated its game object. A behaviour still in the
    // managers' lists belongs to an active game object (deactivating takes it out of them), so only a
    // call from elsewhere reads the game object.
    ScriptingObject* instance = GetInstance();
    if (!instance || !Scripting::GetCachedPtrFromWrapper(instance) || (!IsAddedToManager() && !IsGameObjectActive()))
        return;
    // Every script gets this call every frame: the direct entry, when there is one, without the
    // general path's lookups.
    if (ScriptingVoidThunk thunk = m_ScriptCache ? m_ScriptCache->MadeFrameThunk(method) : nullptr)
        Scripting::CallVoidThunk(thunk, instance, GetInstanceID());
    else
        CallMethod(method);
}

// The order is registrations, awake, enable, image filter. The awake and enable calls may destroy
// or disable the component; the method then stops, and no image filter is added.
void MonoBehaviour::AddToManager()
{
    if (!GetInstance())
        return;
    SetCustomFilterBypass(false);
    // Scheduled even though CallUpdateMethod also starts the script, so that a script with a start
    // method and no update still gets it. The call goes by instance ID, and RemoveFromManager
    // cancels it by the callback.
    if (!Method(kCoroutineStart).IsNull() || !Method(kCoroutineMain).IsNull())
        CallDelayed(&CallStartDelayed, GetInstanceID(), -10.0f, nullptr, 0.0f, nullptr,
                    kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame);
    int order = GetScriptExecutionOrder();
    // Each list is joined only for a method the script has, which spares all other scripts a call
    // per frame.
    if (!Method(kUpdate).IsNull())
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (!Method(kFixedUpdate).IsNull())
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (!Method(kLateUpdate).IsNull())
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    if (!Method(kGUI).IsNull())
        if (GUIManager* gui = GetGUIManager())
            gui->AddBehaviour(this);
    if (!Method(kRenderObject).IsNull() && GetRenderingServices().addRenderObjectBehaviour)
        GetRenderingServices().addRenderObjectBehaviour(*this, &RenderObjectOfScript);
    if (!m_DidAwake)
    {
        CallAwake();
        // An awake method that threw has disabled the component in CallAwake, so it gets no enable
        // call.
        if (!IsInstanceAlive() || !GetEnabled())
            return;
    }
    // The game object is asked again, because the awake call may have deactivated it.
    if (!Method(kOnEnable).IsNull() && IsGameObjectActive())
    {
        CallMethod(kOnEnable);
        if (!IsInstanceAlive() || !GetEnabled())
            return;
    }
    // Added last, after the script calls that can end this method early. The two attribute answers
    // are worked out at this point and handed over with the filter.
    const ScriptingMethod& renderImage = Method(kRenderImageFilter);
    if (!renderImage.IsNull() && GetRenderingServices().addImageFilter)
        GetRenderingServices().addImageFilter(
            *this, &RenderImageFilterOfScript,
            RenderImageMethodHas(renderImage, &WellKnownScriptingClasses::ImageEffectTransformsToLDR),
            RenderImageMethodHas(renderImage, &WellKnownScriptingClasses::ImageEffectOpaque));
}

void MonoBehaviour::RenderImageFilter(Object* source, Object* destination)
{
    if (!GetInstance())
        return;
    // An image may be filtered before the component's first update, so the start is made up for
    // here. The method is fetched only afterwards, as the start may have released the script
    // cache.
    CallStart();
    const ScriptingMethod& method = Method(kRenderImageFilter);
    if (!IsInstanceAlive() || method.IsNull())
        return;
    ScriptingInvocation invocation(method);
    invocation.object = GetInstance();
    invocation.logObject = GetInstanceID();
    invocation.arguments.AddObject(Scripting::GetOrCreateManagedWrapper(source));
    invocation.arguments.AddObject(Scripting::GetOrCreateManagedWrapper(destination));
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
}

void MonoBehaviour::RemoveFromManager()
{
    // The component leaves the lists before any script code runs, so its disable methods are
    // called when it no longer gets updates.
    RemoveNodes();
    SetCustomFilterBypass(true);
    if (GetInstance() && !Method(kRenderImageFilter).IsNull() && GetRenderingServices().removeImageFilter)
        GetRenderingServices().removeImageFilter(*this);
    if (!IsInstanceAlive())
        return;
    // A component that was never woken got no enable call either, so it is owed no disable call.
    if (m_DidAwake && !Method(kOnDisable).IsNull())
        CallMethod(kOnDisable);
    if (IsInstanceAlive() && m_DidAwake && !Method(kOnDisableINTERNAL).IsNull())
        CallMethod(kOnDisableINTERNAL);
    // Drops a start that is still waiting; AddToManager schedules it again if the component comes
    // back. The test is the same one that decided on the scheduling.
    if (IsInstanceAlive() && (!Method(kCoroutineStart).IsNull() || !Method(kCoroutineMain).IsNull()))
        if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
            manager->CancelDelayedCalls(GetInstanceID(), &CallStartDelayed);
}

void MonoBehaviour::Deactivate(int mode)
{
    // Coroutines end while the component is being deactivated; the two managed start methods
    // refuse new ones while the game object is inactive.
    StopAllCoroutines();
    Behaviour::Deactivate(mode);
}

void MonoBehaviour::PrepareForGameObjectDestroy()
{
    // A script may destroy the same object again from its own disable or destroy method. The
    // nested call reports the error and goes no further, so those methods are not entered twice.
    if (m_IsDestroying)
    {
        NORVO_ERROR("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour");
        return;
    }
    m_IsDestroying = 1;
    if (!GetInstance() || !m_DidAwake)
        return;
    // AwakeFromLoad makes the enable call for this type outside the managers, so the matching
    // disable calls are made here. Components get theirs from RemoveFromManager.
    if (GetScriptType() == kScriptTypeScriptableObjectDerived)
    {
        CallMethod(kOnDisable);
        if (IsInstanceAlive())
            CallMethod(kOnDisableINTERNAL);
    }
    if (IsInstanceAlive())
        CallMethod(kOnDestroy);
}

// Looks the name up in the class and its bases, passing over methods with parameters. True means
// that such a method was found, not that it ran well: a failed check or an exception also answers
// true.
bool MonoBehaviour::CallMethodIfAvailable(const char* name)
{
    ScriptingClass* klass = GetClass();
    if (!klass || !GetInstance())
        return false;
    ScriptingMethod method = Scripting::FindMethodInHierarchy(klass, name, Scripting::kFilterRejectWithParameters);
    if (method.IsNull())
        return false;
    ScriptingInvocation invocation(method);
    invocation.object = GetInstance();
    invocation.logObject = GetInstanceID();
    invocation.AdjustArgumentCount();
    if (invocation.Check())
    {
        ScriptingObject* exception = nullptr;
        invocation.Invoke(&exception);
    }
    return true;
}

// Runs the method without asking whether the game object is active, and carries on an enumerator
// result as a coroutine. Null means nothing is left running: an exception, a destroyed component,
// a plain method, or a coroutine that ended in its first step.
Coroutine* MonoBehaviour::CallMethodInactive(const ScriptingMethod& method, ScriptingObject* argument)
{
    // Taken before the call, because this may be a dangling address afterwards. The lookup by ID
    // then tells whether the component still exists without reading from it.
    const int selfID = GetInstanceID();
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = InvokeMethodOrCoroutineChecked(method, argument, &exception);
    // The method may have destroyed this behaviour (with its game object): then nothing of it is touched.
    const bool alive = Object::IDToPointer(selfID) == this;
    if (exception)
    {
        ScriptingObject* instance = alive ? GetInstance() : nullptr;
        Scripting::LogException(exception, instance ? Scripting::GetManagedInstanceID(instance) : 0, nullptr);
        return nullptr;
    }
    // The method may be a reference into this component's script cache, so it too is read only
    // while the component is alive.
    return alive ? StartCoroutineIfEnumerator(result, method) : nullptr;
}

Coroutine* MonoBehaviour::StartCoroutineIfEnumerator(ScriptingObject* returned, const ScriptingMethod& method)
{
    ScriptingClass* enumerator = GetMonoManager().GetWellKnown().System_Collections_IEnumerator;
    ScriptingType* type = returned ? Scripting::GetMethodReturnType(method.method) : nullptr;
    // Goes by the declared return type, not by the returned object: a method declared to return
    // object starts no coroutine, even if it hands back an enumerator.
    if (enumerator && type && Scripting::GetClassFromType(type) == enumerator)
        return CreateCoroutine(returned, method.method);
    return nullptr;
}

void MonoBehaviour::InvokeDelayedCall(Object* object, void* userData)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(object);
    // The name is looked up only when the call falls due, so a name the script lacks goes
    // unnoticed until then and does nothing.
    if (behaviour->GetInstance())
        behaviour->CallMethodIfAvailable(static_cast<const char*>(userData));
}

void MonoBehaviour::Invoke(const char* methodName, float delay, float repeatRate)
{
    // Rates of 0 and 0.5 pass, while 0.000005 and -1 raise the exception. The negated form also
    // refuses NaN, which fails both comparisons.
    if (!(repeatRate > 0.00001f || repeatRate == 0.0f))
    {
        Scripting::RaiseNorvoException("Invoke repeat rate has to be larger than 0.00001F)");
        return;
    }
    size_t length = std::strlen(methodName);
    // The scheduled call outlives the caller's string, so it owns a copy that FreeName gives back.
    char* copy = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(copy, methodName, length + 1);
    CallDelayed(&InvokeDelayedCall, GetInstanceID(), delay, copy, repeatRate, &FreeName,
                kRunFixedFrameRate | kRunDynamicFrameRate);
}

void MonoBehaviour::CancelInvoke(const char* methodName)
{
    // The callback limits this to calls made by Invoke; a scheduled start and the coroutine waits
    // share the instance ID and are left alone.
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelDelayedCalls(GetInstanceID(), &InvokeDelayedCall, &NameMatches, const_cast<char*>(methodName));
}

void MonoBehaviour::CancelInvokeAll()
{
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelDelayedCalls(GetInstanceID(), &InvokeDelayedCall);
}

bool MonoBehaviour::IsInvoking(const char* methodName) const
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    return manager &&
           manager->HasDelayedCall(GetInstanceID(), &InvokeDelayedCall, &NameMatches, const_cast<char*>(methodName));
}

bool MonoBehaviour::IsInvokingAll() const
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    return manager && manager->HasDelayedCall(GetInstanceID(), &InvokeDelayedCall);
}

// Takes the first step before returning, so script code up to the first yield runs inside the
// start call. A null result means a coroutine that could not start or that is already over.
Coroutine* MonoBehaviour::CreateCoroutine(ScriptingObject* enumerator, ScriptingMethodHandle* method)
{
    const WellKnownScriptingClasses& known = GetMonoManager().GetWellKnown();
    // Both methods are resolved once on the enumerator's own class, since the interface's methods
    // have no body to invoke.
    ScriptingMethod moveNext =
        Scripting::GetVirtualMethod(enumerator, known.System_Collections_IEnumerator_MoveNext.method);
    ScriptingMethod current =
        Scripting::GetVirtualMethod(enumerator, known.System_Collections_IEnumerator_get_Current.method);
    if (moveNext.IsNull() || current.IsNull())
    {
        std::string text =
            method ? std::string("Coroutine '") + Scripting::GetMethodName(method) + "' couldn't be started!"
                   : std::string("Coroutine couldn't be started!");
        ReportLogMessage(text.c_str(), 0, "", __LINE__, 4, GetInstanceID());
        return nullptr;
    }
    Coroutine::ProcessFinalizedCoroutines();
    Coroutine* coroutine = Coroutine::Create();
    coroutine->enumerator = enumerator;
    // The record is native memory that the collector does not look into. The handle holds the
    // enumerator until Release frees it at zero references.
    coroutine->handle = Scripting::NewGCHandle(enumerator);
    coroutine->method = method;
    coroutine->moveNext = moveNext;
    // A boxed value-type enumerator keeps the invocation, on the value inside the box.
    coroutine->valueTypeEnumerator = mono_class_is_valuetype(mono_object_get_class(enumerator)) != 0;
    if (!coroutine->valueTypeEnumerator)
        coroutine->moveNextThunk = Scripting::GetBoolInstanceThunk(moveNext);
    coroutine->current = current;
    coroutine->behaviour = this;
    // This method's own reference; without it a coroutine that ends in its first step would be
    // freed inside Run, before the count is read below.
    coroutine->refCount = 1;
    // Linked before the first step, so that a StopAllCoroutines called from within that step finds
    // it.
    coroutine->LinkInto(*this);
    Coroutine::Run(coroutine);
    // Read before Release, which may free the record. If the first step yields null, the count
    // goes 1, 2 in Run, back to 1, then 2 for the scheduled wait, and the record is answered. If
    // the first step finishes, the count is 1, Release ends the record and null is answered.
    int count = coroutine->refCount;
    Coroutine::Release(coroutine);
    return count < 2 ? nullptr : coroutine;
}

ScriptingObject* MonoBehaviour::StartCoroutineManaged2(ScriptingObject* enumerator)
{
    if (!IsGameObjectActive())
    {
        std::string text =
            std::string("Coroutine couldn't be started because the the game object '") + GetName() + "' is inactive!";
        NORVO_ERROR_OBJECT(text.c_str(), GetInstanceID());
        return nullptr;
    }
    return Coroutine::CreateManagedWrapper(CreateCoroutine(enumerator, nullptr));
}

ScriptingObject* MonoBehaviour::StartCoroutineManaged(const char* methodName, ScriptingObject* argument)
{
    if (!IsGameObjectActive())
    {
        std::string text = std::string("Coroutine '") + methodName +
                           "' couldn't be started because the the game object '" + GetName() + "' is inactive!";
        NORVO_ERROR_OBJECT(text.c_str(), GetInstanceID());
        return nullptr;
    }
    // Static methods are refused. Unlike Invoke, a method with a parameter is accepted here;
    // InvokeMethodOrCoroutineChecked tests the count.
    ScriptingMethod method =
        GetClass() ? Scripting::FindMethodInHierarchy(GetClass(), methodName, Scripting::kFilterRejectStatic)
                   : ScriptingMethod();
    if (!GetInstance() || method.IsNull())
    {
        std::string text = std::string("Coroutine '") + methodName + "' couldn't be started!";
        NORVO_ERROR_OBJECT(text.c_str(), GetInstanceID());
        return nullptr;
    }
    // A method that is no enumerator is still run, and the script then gets null although the call
    // was made.
    return Coroutine::CreateManagedWrapper(CallMethodInactive(method, argument));
}

// Detaches the record and gives back the reference of a wait on another coroutine or on an
// asynchronous operation. References held by delayed calls are released when the callers cancel
// those calls first. The record may be freed in here, so a caller without a reference of its own
// must not read it afterwards.
void MonoBehaviour::StopCoroutineRecord(Coroutine* coroutine)
{
    coroutine->Unlink();
    // Tells a step in progress that its coroutine was stopped: Run then ignores the yielded value.
    coroutine->behaviour = nullptr;
    if (Coroutine* awaited = coroutine->waitingFor)
    {
        // Both ends are cleared before the release; otherwise the awaited coroutine would keep
        // this address and run or release the record when it ends.
        awaited->waitingCoroutine = nullptr;
        coroutine->waitingFor = nullptr;
        Coroutine::Release(coroutine);
    }
    else if (coroutine->asyncOperation)
    {
        // The operation's callback is cleared with the wait's reference, so a later completion cannot
        // continue or release the stopped record a second time.
        coroutine->DropAsyncOperation();
        Coroutine::Release(coroutine);
    }
}

void MonoBehaviour::StopCoroutine(Coroutine* coroutine)
{
    if (!coroutine || coroutine->doneRunning)
        return;
    // Cancelling runs each wait's release, which may free the record: keep it alive until stopped.
    coroutine->refCount += 1;
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelDelayedCalls(GetInstanceID(), &ContinueCoroutine, &CoroutineRecordMatches, coroutine);
    // A record that was stopped before, or that belongs to another component, is not detached
    // here.
    if (coroutine->behaviour == this)
        StopCoroutineRecord(coroutine);
    // For a coroutine in a timed wait the count goes 1, 2 with the extra reference, 1 after the
    // cancel and 0 here, which ends the record.
    Coroutine::Release(coroutine);
}

void MonoBehaviour::StopCoroutine(const char* methodName)
{
    // Cancelling gives back the references of matching timed waits, and a record that loses its
    // last one leaves the list in Release. The walk below is for a coroutine that waits in another
    // way or is in the middle of its step.
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelDelayedCalls(GetInstanceID(), &ContinueCoroutine, &CoroutineNameMatches,
                                    const_cast<char*>(methodName));
    // The head is read after the cancel, which may have freed records. The walk ends at the first
    // match, because StopCoroutineRecord may free the very record whose next pointer the loop
    // would need.
    for (Coroutine* coroutine = m_CoroutineHead; coroutine; coroutine = coroutine->next)
        if (coroutine->method && std::strcmp(Scripting::GetMethodName(coroutine->method), methodName) == 0)
        {
            StopCoroutineRecord(coroutine);
            return;
        }
}

void MonoBehaviour::StopCoroutineViaEnumerator(ScriptingObject* enumerator)
{
    if (!enumerator)
        return;
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelDelayedCalls(GetInstanceID(), &ContinueCoroutine, &CoroutineEnumeratorMatches, enumerator);
    // Ends at the match for the same reason as the stop by name: the record may be gone.
    for (Coroutine* coroutine = m_CoroutineHead; coroutine; coroutine = coroutine->next)
        if (coroutine->enumerator == enumerator)
        {
            StopCoroutineRecord(coroutine);
            return;
        }
}

void MonoBehaviour::StopAllCoroutines()
{
    // Spares a component without coroutines the search through the delayed calls.
    if (!m_CoroutineHead)
        return;
    // Covers waits under either callback in one call. Records may be freed by it, so the loop
    // below reads the head afresh.
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelDelayedCallsOfEither(GetInstanceID(), &ContinueCoroutine, &WWW::WaitForWWW);
    // StopCoroutineRecord unlinks the record before anything else, so the head moves on each time
    // and the loop ends.
    while (Coroutine* coroutine = m_CoroutineHead)
        StopCoroutineRecord(coroutine);
}

ScriptingObject* MonoBehaviour::InvokeMethodOrCoroutineChecked(const ScriptingMethod& method, ScriptingObject* argument,
                                                               ScriptingObject** exception)
{
    int parameters = Scripting::GetMethodParameterCount(method.method);
    const char* name = Scripting::GetMethodName(method.method);
    // A method without parameters runs even when an argument was given, and the argument is
    // dropped. Logging is switched off, as CallMethodInactive logs the exception itself.
    if (parameters == 0)
    {
        ScriptingInvocationNoArgs invocation(method);
        invocation.object = GetInstance();
        invocation.logException = false;
        return invocation.Invoke(exception);
    }
    // A method with 2 parameters called with an argument gives "with 1 parameter but the function
    // requires 2."; one with 1 parameter and a null argument gives "with no parameters" and
    // requires 1.
    if (parameters > 1 || !argument)
    {
        std::string text = std::string("Failed to call function ") + name + " of class " + MessageClassName(*this) +
                           "\n" + "Calling function " + name +
                           (argument ? " with 1 parameter" : " with no parameters") + " but the function requires " +
                           std::to_string(parameters) + ".";
        NORVO_ERROR_OBJECT(text.c_str(), GetInstanceID());
        return nullptr;
    }
    ScriptingClass* parameterClass = Scripting::GetClassFromType(Scripting::GetMethodParameterType(method.method, 0));
    ScriptingClass* argumentClass = Scripting::GetObjectClass(argument);
    int code = Scripting::GetTypeEnum(Scripting::GetMethodParameterType(method.method, 0));
    void* value = nullptr;
    // Mono takes a reference argument as the object itself and a value-type argument as a pointer
    // to its raw data, hence the unboxing in the last two cases. Without a match value stays null.
    if (code == Scripting::kTypeObject)
        value = argument;
    else if ((code == Scripting::kTypeClass || code == Scripting::kTypeString) &&
             (argumentClass == parameterClass || Scripting::IsSubclassOf(argumentClass, parameterClass)))
        value = argument;
    else if (code >= Scripting::kTypeBoolean && code <= Scripting::kTypeDouble)
        value = ConvertNumericArgument(argument, code, m_ConvertedArgument);
    else if (code == Scripting::kTypeValueType && argumentClass == parameterClass)
        value = mono_object_unbox(argument);
    if (value)
    {
        void* arguments[1] = {value};
        ScriptingObject* caught = nullptr;
        ScriptingObject* result = Scripting::InvokeMethod(method.method, GetInstance(), arguments, &caught);
        if (exception)
            *exception = caught;
        return caught ? nullptr : result;
    }
    // An argument that fits no case above goes to a managed helper with the instance, the method
    // name and the argument. A Boolean passed for an Int32 parameter, for example, is not
    // converted above and comes here.
    const ScriptingMethod& invokeMember = GetMonoManager().GetWellKnown().SetupCoroutine_InvokeMember;
    if (invokeMember.IsNull())
        return nullptr;
    ScriptingInvocation invocation(invokeMember);
    invocation.logException = false;
    invocation.arguments.AddObject(GetInstance());
    invocation.arguments.AddString(name);
    invocation.arguments.AddObject(argument);
    return invocation.Invoke(exception);
}
