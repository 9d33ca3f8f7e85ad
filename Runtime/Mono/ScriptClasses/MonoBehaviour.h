#pragma once
// The component that carries a script: it owns the managed instance of the script class (its cached
// wrapper) and turns the engine's life cycle, the per-frame passes and delayed calls into calls of the
// script's methods through the shared script cache. Main thread only.
#include <string>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"

enum ScriptFixedMethod : int;

struct MonoScriptCache;
struct GUIScriptState;
class AudioCustomFilter;
namespace SoundKit
{
class DSP;
}
class MonoScript;
struct Coroutine;
struct MessagePayload;

class MonoBehaviour : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(MonoBehaviour, ClassID::kMonoBehaviour, Behaviour)

  public:
    explicit MonoBehaviour(MemLabel label);
    ~MonoBehaviour() override;

    // Binds the class (null unbinds) and makes a new instance, or connects `existing` when given.
    void SetClass(ScriptingClass* klass, ScriptingObject* existing = nullptr);
    ScriptingClass* GetClass() const;
    int GetScriptType() const;
    ScriptingObject* GetInstance() const { return GetCachedScriptingObject(); }
    // Drops the managed instance (which forgets this component) and the script cache, as before the
    // assemblies are reloaded.
    void ReleaseMonoInstance();
    // The script's full class name, else the bound class's namespace-qualified name, else empty.
    std::string GetScriptClassName() const;

    // ScriptableObject instances: binds the class through its script asset when there is one.
    void SetClassForScriptableObject(ScriptingClass* klass, ScriptingObject* existing = nullptr);
    // Reset, then awake as an object created from code.
    void ResetAndAwake();
    // Before the unloading of unused assets deletes it; false when the script destroyed the object.
    bool WillUnloadScriptableObject();
    void Reset() override;
    uint32_t GetMessageMask() override;
    // The component types the script class requires (an array of System.Type), or null.
    ScriptingArray* GetRequiredComponents() const;
    // The types the class asks for through its attributes; null when none.
    static ScriptingArray* GetRequiredComponentsOfClass(ScriptingClass* klass);
    // The script asset's execution order; 0 without one.
    int GetScriptExecutionOrder() const;

    // Class start-up: the component-message handler for class 114, the field renames and the animation
    // binding of m_Enabled; the cleanup deletes that binding.
    static void InitializeClass();
    static void CleanupClass();
    // Delivers component message `messageID` to the script method in slot 21 + id.
    static void HandleNotifyMessage(Object* receiver, int messageID, MessagePayload& payload);
    static bool CanHandleNotifyMessage(Object* receiver, int messageID, MessagePayload& payload);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(int mode) override;
    void PrepareForGameObjectDestroy() override;
    // Set by PrepareForGameObjectDestroy, before OnDestroy runs.
    bool IsDestroying() const { return m_IsDestroying != 0; }
    // Whether the immediate-mode GUI runs its layout pass for this script; on by default.
    bool GetUseGUILayout() const { return m_UseGUILayout != 0; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use ? 1 : 0; }
    // Runs OnGUI for the current GUI event (MonoBehaviourGUI.cpp): the delayed start first when due, then
    // the managed pass protocol around the call. True when the current event is Used afterwards.
    bool DoGUI(int layoutMode, int skinMode);
    // The behaviour's control ids, created on first request; lives as long as the behaviour.
    GUIScriptState& GetGUIScriptState();
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void CallAwake();
    void CallStart();
    // Calls a method of the class hierarchy without parameters by name; false when there is none.
    bool CallMethodIfAvailable(const char* name);
    // Calls the method with the argument (converted to its parameter); an enumerator result starts a
    // coroutine, which is returned.
    Coroutine* CallMethodInactive(const ScriptingMethod& method, ScriptingObject* argument);
    // Starts `returned` as a coroutine when `method` returns an IEnumerator and gave one; else null.
    Coroutine* StartCoroutineIfEnumerator(ScriptingObject* returned, const ScriptingMethod& method);
    ScriptingObject* InvokeMethodOrCoroutineChecked(const ScriptingMethod& method, ScriptingObject* argument,
                                                    ScriptingObject** exception);

    // Coroutines (the record is owned by its references).
    Coroutine* CreateCoroutine(ScriptingObject* enumerator, ScriptingMethodHandle* method);
    ScriptingObject* StartCoroutineManaged(const char* methodName, ScriptingObject* argument);
    ScriptingObject* StartCoroutineManaged2(ScriptingObject* enumerator);
    void StopCoroutine(const char* methodName);
    // Stops the first coroutine running `enumerator` and cancels the waits of those that run it.
    void StopCoroutineViaEnumerator(ScriptingObject* enumerator);
    void StopAllCoroutines();
    // Cancels the waits scheduled for the record, then stops it.
    void StopCoroutine(Coroutine* coroutine);
    void StopCoroutineRecord(Coroutine* coroutine);

    // Runs `methodName` after `delay` seconds, then every `repeatRate` seconds when it is not 0.
    void Invoke(const char* methodName, float delay, float repeatRate);
    void CancelInvoke(const char* methodName);
    void CancelInvokeAll();
    bool IsInvoking(const char* methodName) const;
    bool IsInvokingAll() const;
    static void InvokeDelayedCall(Object* object, void* userData);

    // --- Serialized form: "m_Script", "m_Name", then the script's own fields (MonoBehaviourSerialize.cpp) ---
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualRedirectTransfer(TypeTreeTransfer& transfer) override;
    void VirtualRedirectTransfer(StreamedBinaryRead& transfer) override;
    void VirtualRedirectTransfer(StreamedBinaryWrite& transfer) override;
    void VirtualRedirectTransfer(RemapPPtrTransfer& transfer) override;
    bool HasScriptDefinedLayout() const override { return true; }
    const char* GetName() const override;
    void SetName(const char* name) override;
    // Binds the script's class; an unchanged reference only checks for a missing script.
    void SetScript(const PPtr<MonoScript>& script);
    // Names the script and binds no class, makes no instance and reports nothing: for a data writer that
    // serializes the component with its script fields written by hand, without a scripting runtime.
    void SetScriptReference(const PPtr<MonoScript>& script) { m_Script = script; }
    // Takes the other's script when it resolves, else its class.
    void SetScriptFromOther(const MonoBehaviour& other);
    // The clone hook: a fresh clone takes the source's script and a managed instance of it before the
    // source's data is copied in. Both are script components.
    static void PrepareCloneScript(Object& clone, Object& source);
    const PPtr<MonoScript>& GetScript() const { return m_Script; }
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    // --- end of serialized form ---

    // The camera's image-filter call: Start first when due, then "OnRenderImage" (source,
    // destination); nothing without a managed instance.
    void RenderImageFilter(Object* source, Object* destination);
    // The render manager's call after each camera's render loop: Start first when due, then
    // "OnRenderObject" while the game object is active.
    void RenderObject();

    // --- the script filter (MonoBehaviourAudioFilter.cpp), through the audio module ---
    // The filter's DSP; the filter is made first when the script defines "OnAudioFilterRead" and the game
    // object is active. Null without the audio module.
    SoundKit::DSP* GetCustomFilterDSP();
    SoundKit::DSP* GetExistingCustomFilterDSP();
    // Bypassed while the behaviour is out of its manager (disabled or inactive).
    void SetCustomFilterBypass(bool bypass);
    AudioCustomFilter* GetAudioCustomFilter() const { return m_AudioCustomFilter; }
    // The script's "OnAudioFilterRead", or the empty method.
    const ScriptingMethod& GetAudioFilterReadMethod() const;

    Coroutine* m_CoroutineHead = nullptr; // the running coroutines, linked through their records

  private:
    void CallUpdateMethod(ScriptFixedMethod method);
    void RebuildMonoInstance(ScriptingClass* klass, ScriptingObject* existing);
    void RemoveNodes();
    bool IsInstanceAlive() const;
    const ScriptingMethod& Method(int index) const;
    bool CallMethod(int index);
    bool IsGameObjectActive() const;
    void DestroyCustomFilter();

    // What every frame's update call reads sits together, next to the base classes' fields it reads
    // too: a frame of many scripts then brings fewer cache lines of each in.
    MonoScriptCache* m_ScriptCache = nullptr;
    BehaviourListNode m_UpdateNode;
    uint8_t m_DidAwake = 0;
    uint8_t m_DidStart = 0;
    uint8_t m_UseGUILayout = 1;
    uint8_t m_IsDestroying = 0;
    PPtr<MonoScript> m_Script; // serialized form: see above
    std::string m_Name;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
    uint64_t m_ConvertedArgument = 0;                 // a converted numeric argument while its call runs
    GUIScriptState* m_GUIScriptState = nullptr;       // owned
    AudioCustomFilter* m_AudioCustomFilter = nullptr; // owned; destroyed through the audio module
};
