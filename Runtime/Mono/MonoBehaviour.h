#pragma once
// The component that carries a script: it owns the managed instance of the script class (its cached
// wrapper) and turns the engine's life cycle, the per-frame passes and delayed calls into calls of the
// script's methods through the shared script cache. Main thread only.
#include <string>

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"

struct MonoScriptCache;
struct Coroutine;

class MonoBehaviour : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(MonoBehaviour, 114, Behaviour)

  public:
    explicit MonoBehaviour(MemLabel label);
    ~MonoBehaviour() override;

    // Binds the class (null unbinds) and makes a new instance, or connects `existing` when given.
    void SetClass(ScriptingClass* klass, ScriptingObject* existing = nullptr);
    ScriptingClass* GetClass() const;
    int GetScriptType() const;
    ScriptingObject* GetInstance() const { return GetCachedScriptingObject(); }
    const char* GetScriptClassName() const;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(int mode) override;
    void PrepareForGameObjectDestroy() override;
    void Update() override { CallUpdateMethod(0); }
    void LateUpdate() override { CallUpdateMethod(1); }
    void FixedUpdate() override { CallUpdateMethod(2); }
    void AddToManager() override;
    void RemoveFromManager() override;

    void CallAwake();
    void CallStart();
    // Calls a method of the class hierarchy without parameters by name; false when there is none.
    bool CallMethodIfAvailable(const char* name);
    // Calls the method with the argument (converted to its parameter); an enumerator result starts a
    // coroutine, which is returned.
    Coroutine* CallMethodInactive(const ScriptingMethod& method, ScriptingObject* argument);
    ScriptingObject* InvokeMethodOrCoroutineChecked(const ScriptingMethod& method, ScriptingObject* argument,
                                                    ScriptingObject** exception);

    // Coroutines (the record is owned by its references).
    Coroutine* CreateCoroutine(ScriptingObject* enumerator, ScriptingMethodHandle* method);
    ScriptingObject* StartCoroutineManaged(const char* methodName, ScriptingObject* argument);
    ScriptingObject* StartCoroutineManaged2(ScriptingObject* enumerator);
    void StopCoroutine(const char* methodName);
    void StopAllCoroutines();
    void StopCoroutineRecord(Coroutine* coroutine);

    // Runs `methodName` after `delay` seconds, then every `repeatRate` seconds when it is not 0.
    void Invoke(const char* methodName, float delay, float repeatRate);
    void CancelInvoke(const char* methodName);
    void CancelInvokeAll();
    bool IsInvoking(const char* methodName) const;
    bool IsInvokingAll() const;
    static void InvokeDelayedCall(Object* object, void* userData);

    Coroutine* m_CoroutineHead = nullptr; // the running coroutines, linked through their records

  private:
    void CallUpdateMethod(int index);
    void RebuildMonoInstance(ScriptingClass* klass, ScriptingObject* existing);
    void ReleaseMonoInstance();
    void RemoveNodes();
    bool IsInstanceAlive() const;
    const ScriptingMethod& Method(int index) const;
    bool CallMethod(int index);
    bool IsGameObjectActive() const;

    MonoScriptCache* m_ScriptCache = nullptr;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
    uint8_t m_DidAwake = 0;
    uint8_t m_DidStart = 0;
    uint8_t m_IsDestroying = 0;
    uint64_t m_ConvertedArgument = 0; // a converted numeric argument while its call runs
};
