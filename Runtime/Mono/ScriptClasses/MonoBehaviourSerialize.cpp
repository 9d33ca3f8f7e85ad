// The serialized form of a script component: "m_Script", "m_Name", then the script's own fields.
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"

#include <type_traits>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

template <class TransferFunction> void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (std::is_same<TransferFunction, StreamedBinaryRead>::value)
    {
        PPtr<MonoScript> script;
        transfer.Transfer(script, "m_Script");
        // The class is bound before the script's fields are read into its new instance.
        SetScript(script);
    }
    else if constexpr (std::is_same<TransferFunction, RemapPPtrTransfer>::value)
    {
        // The remap works on a copy because SetScript compares its argument with m_Script.
        // Changing the member in place would make the new reference look unchanged, and the class
        // would not be bound again.
        PPtr<MonoScript> script = m_Script;
        transfer.Transfer(script, "m_Script");
        if (script != m_Script)
            SetScript(script);
    }
    else
        transfer.Transfer(m_Script, "m_Script");
    transfer.Transfer(m_Name, "m_Name");

    // Without an instance there is nothing to read from or write to, so the script's own fields
    // are left out of the transfer.
    if (ScriptingObject* instance = GetInstance())
        TransferScriptFields(transfer, instance, GetClass(), m_ScriptCache);
}

NORVO_IMPLEMENT_TRANSFER(MonoBehaviour)

const char* MonoBehaviour::GetName() const
{
    if (Norvo::GameObject* gameObject = GetGameObject())
        return gameObject->GetName();
    return m_Name.c_str();
}

// The name goes to the game object when there is one, and GetName reads it from there; m_Name
// serves only a behaviour without a game object. A null name is stored there as an empty one.
void MonoBehaviour::SetName(const char* name)
{
    if (Norvo::GameObject* gameObject = GetGameObject())
        gameObject->SetName(name);
    else
        m_Name = name ? name : "";
}

void MonoBehaviour::SetScript(const PPtr<MonoScript>& script)
{
    // An unchanged reference leaves the class as it is; a missing class is reported only in play
    // mode.
    if (script == m_Script)
    {
        if (!GetClass() && IsPlayModeActive())
            ReportLogMessage("The referenced script on this Behaviour is missing!", 0, "", __LINE__, 512,
                             GetInstanceID());
        return;
    }
    m_Script = script;
    MonoScript* asset = m_Script.Get();
    SetClass(asset ? asset->GetClass() : nullptr);
}

// Both class IDs are checked before the casts, so objects that are not script components pass
// through untouched.
void MonoBehaviour::PrepareCloneScript(Object& clone, Object& source)
{
    if (!Object::IsDerivedFromClassID(clone.GetClassID(), kClassID) ||
        !Object::IsDerivedFromClassID(source.GetClassID(), kClassID))
        return;
    static_cast<MonoBehaviour&>(clone).SetScriptFromOther(static_cast<const MonoBehaviour&>(source));
}

void MonoBehaviour::SetScriptFromOther(const MonoBehaviour& other)
{
    // When the source's script asset does not resolve, its class is bound directly and the clone's
    // m_Script stays as it was.
    if (other.m_Script.Get())
        SetScript(other.m_Script);
    else
        SetClass(other.GetClass());
}
