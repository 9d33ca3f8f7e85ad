#include "Runtime/Animation/Generic/GenericAnimationBinding.h"

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Animation/Clip/ClipCurves.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Managers/AnimationBindingCache.h"
#include "Runtime/Objects/Managers/IAnimationBinding.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"

namespace
{
// Element type codes of managed metadata.
const int kManagedTypeBool = 0x02;
const int kManagedTypeFloat = 0x0c;
const int kManagedTypeStruct = 0x11;
const int kManagedTypeClass = 0x12;

// Script tables by managed class; a script's fields move with its class, never with its instance.
std::vector<std::unique_ptr<ClassFieldTable>>* s_ScriptTables = nullptr;

uint32_t IsActiveHash()
{
    static const uint32_t hash = FieldPathHash("m_IsActive");
    return hash;
}

bool IsActiveValue(float value)
{
    return value > 0.001f || value < -0.001f;
}

// The script asset a binding names; null when it is none or no script asset.
Object* BindingScript(const GenericBinding& binding)
{
    Object* script = binding.script;
    return script && Object::IsDerivedFromClassID(script->GetClassID(), ClassID::kMonoScript) ? script : nullptr;
}

MonoBehaviour* FindScriptComponent(Norvo::GameObject& gameObject, const Object& script)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Object* component = gameObject.GetComponentPtrAtIndex(i);
        if (component && component->GetClassID() == ClassID::kMonoBehaviour &&
            static_cast<MonoBehaviour*>(component)->GetScript().GetInstanceID() == script.GetInstanceID())
            return static_cast<MonoBehaviour*>(component);
    }
    return nullptr;
}

// A field of the script holding an engine object: the object's class id; -1 for anything else, scripts
// included (they are no engine object a curve can name).
int ReferencedEngineClass(MonoType* type)
{
    const int classID = ScriptingClassToClassIDWithBases(mono_class_from_mono_type(type));
    return classID == 0 || classID == ClassID::kMonoBehaviour ? -1 : classID;
}

// Managed fields by the managed class's own layout: the serializer builds a script's type tree from a
// copy, so its data pointers do not point into the instance. `base` is the offset of the value holding
// the field inside the instance (a struct field's fields are relative to the struct's data).
void CollectScriptFields(MonoClass* klass, const TypeTree& node, uint32_t parentCrc, bool isRootField, int32_t base,
                         ClassFieldTable& table)
{
    // The behaviour's own engine fields (m_Enabled, ...) are the custom binding's.
    if (node.m_ByteOffset != -1)
        return;
    MonoClassField* field = mono_class_get_field_from_name(klass, node.m_Name.c_str());
    MonoType* type = field ? mono_field_get_type(field) : nullptr;
    if (!type)
        return;
    uint32_t crc = parentCrc;
    if (!isRootField)
        crc = CrcUpdate(crc, ".", 1);
    crc = CrcUpdate(crc, node.m_Name.data(), node.m_Name.size());
    FieldBinding entry;
    entry.attributeHash = CrcFinish(crc);
    entry.offset = base + static_cast<int32_t>(mono_field_get_offset(field));
    switch (mono_type_get_type(type))
    {
    case kManagedTypeFloat:
        entry.kind = kFieldBindingFloat;
        break;
    case kManagedTypeBool:
        entry.kind = kFieldBindingBool;
        break;
    case kManagedTypeClass:
        if (!isRootField || (entry.referencedClassID = ReferencedEngineClass(type)) == -1)
            return;
        entry.kind = kFieldBindingObjectReference;
        break;
    case kManagedTypeStruct:
    {
        // A struct's field offsets count the object header it would have when boxed.
        MonoClass* structClass = mono_class_from_mono_type(type);
        const int32_t data = entry.offset - static_cast<int32_t>(2 * sizeof(void*));
        for (const TypeTree& child : node.m_Children)
            CollectScriptFields(structClass, child, crc, false, data, table);
        return;
    }
    default:
        return;
    }
    table.entries.push_back(entry);
}
} // namespace

const ClassFieldTable* GetScriptFieldTable(MonoBehaviour& script)
{
    if (!s_ScriptTables)
        s_ScriptTables = new std::vector<std::unique_ptr<ClassFieldTable>>();
    ScriptingClass* klass = script.GetClass();
    for (const std::unique_ptr<ClassFieldTable>& table : *s_ScriptTables)
        if (table->scriptClass == klass)
            return table.get();
    TypeTree tree;
    GenerateTypeTree(script, tree);
    std::unique_ptr<ClassFieldTable> table(new ClassFieldTable());
    table->scriptClass = klass;
    table->classID = ClassID::kMonoBehaviour;
    for (const TypeTree& field : tree.m_Children)
        CollectScriptFields(klass, field, CrcInit(), true, 0, *table);
    table->Sort();
    s_ScriptTables->push_back(std::move(table));
    return s_ScriptTables->back().get();
}

namespace
{

int LookupField(const ClassFieldTable& table, const GenericBinding& binding, Object& component, char* base,
                GenericBindingTarget& target)
{
    const FieldBinding* field = table.Find(binding.attribute);
    if (!field)
    {
        target = GenericBindingTarget();
        return -1;
    }
    target.address = base + field->offset;
    target.kind = field->kind;
    target.targetObject = &component;
    if (!binding.isPPtrCurve && field->kind == kFieldBindingBool)
        return kBindingValueBool;
    if (!binding.isPPtrCurve && field->kind == kFieldBindingFloat)
        return kBindingValueFloat;
    if (binding.isPPtrCurve && field->kind == kFieldBindingObjectReference)
        return field->referencedClassID;
    target = GenericBindingTarget();
    return -1;
}

int BindCustom(const GenericBinding& binding, Norvo::GameObject& gameObject, GenericBindingTarget& target)
{
    Object* component = nullptr;
    if (binding.classID == ClassID::kMonoBehaviour)
    {
        if (Object* script = BindingScript(binding))
            component = FindScriptComponent(gameObject, *script);
    }
    else
        component = gameObject.FindComponentDerivedFrom(binding.classID);
    IAnimationBinding* handler = GetAnimationBindingCache().FindCustomBinding(binding.customType);
    if (!component || !handler)
        return -1;
    BoundCurve bound;
    const int type = handler->BindValue(*component, binding.attribute, bound);
    if (type == -1)
        return -1;
    target.address = nullptr;
    target.kind = binding.customType;
    target.customBinding = handler;
    target.targetObject = bound.targetObject ? bound.targetObject : component;
    target.attribute = bound.attribute;
    return type;
}

int BindScript(const GenericBinding& binding, Norvo::GameObject& gameObject, GenericBindingTarget& target)
{
    Object* script = BindingScript(binding);
    MonoBehaviour* component = script ? FindScriptComponent(gameObject, *script) : nullptr;
    if (!component || !component->GetInstance() || !component->GetClass())
        return -1;
    const ClassFieldTable& table = *GetScriptFieldTable(*component);
    return LookupField(table, binding, *component, reinterpret_cast<char*>(component->GetInstance()), target);
}

int BindClassField(const GenericBinding& binding, Norvo::GameObject& gameObject, GenericBindingTarget& target)
{
    Object* component = gameObject.FindComponentDerivedFrom(binding.classID);
    if (!component)
        return -1;
    const ClassFieldTable* table = GetAnimationBindingCache().GetClassFieldTable(binding.classID, *component);
    return LookupField(*table, binding, *component, reinterpret_cast<char*>(component), target);
}

BoundCurve BoundOf(const GenericBindingTarget& target)
{
    BoundCurve bound;
    bound.targetObject = target.targetObject;
    bound.attribute = target.attribute;
    return bound;
}
} // namespace

int BindGenericFloat(const GenericBinding& binding, Norvo::GameObject& gameObject, GenericBindingTarget& target)
{
    target = GenericBindingTarget();
    if (binding.customType != 0)
        return BindCustom(binding, gameObject, target);
    if (binding.classID == ClassID::kMonoBehaviour)
        return BindScript(binding, gameObject, target);
    // The Animator takes its own curves (parameters, muscles) from the values.
    if (binding.classID == ClassID::kAnimator)
        return kBindingValueFloat;
    if (binding.classID == ClassID::kGameObject)
    {
        // The animated root cannot switch itself off.
        if (binding.attribute != IsActiveHash() || binding.path == 0)
            return -1;
        target.kind = kFieldBindingGameObjectActive;
        target.targetObject = &gameObject;
        return kBindingValueBool;
    }
    return BindClassField(binding, gameObject, target);
}

int BindGenericPPtr(const GenericBinding& binding, Norvo::GameObject& gameObject, GenericBindingTarget& target)
{
    target = GenericBindingTarget();
    if (binding.customType != 0)
        return BindCustom(binding, gameObject, target);
    if (binding.classID == ClassID::kMonoBehaviour)
        return BindScript(binding, gameObject, target);
    return -1;
}

float ReadFloat(const GenericBindingTarget& target)
{
    switch (target.kind)
    {
    case kFieldBindingNone:
        return 0.0f;
    case kFieldBindingGameObjectActive:
        return static_cast<Norvo::GameObject*>(target.targetObject)->IsSelfActive() ? 1.0f : 0.0f;
    case kFieldBindingBool:
        return *static_cast<const uint8_t*>(target.address) != 0 ? 1.0f : 0.0f;
    case kFieldBindingFloat:
        return *static_cast<const float*>(target.address);
    default:
        return target.customBinding ? target.customBinding->GetFloatValue(BoundOf(target)) : 0.0f;
    }
}

bool WriteFloat(const GenericBindingTarget& target, float value)
{
    switch (target.kind)
    {
    case kFieldBindingNone:
        return false;
    case kFieldBindingGameObjectActive:
        static_cast<Norvo::GameObject*>(target.targetObject)->SetActive(IsActiveValue(value));
        return false;
    case kFieldBindingBool:
    {
        uint8_t& field = *static_cast<uint8_t*>(target.address);
        const uint8_t stored = IsActiveValue(value) ? 1 : 0;
        const bool changed = field != stored;
        field = stored;
        return changed;
    }
    case kFieldBindingFloat:
    {
        float& field = *static_cast<float*>(target.address);
        const bool changed = std::memcmp(&field, &value, sizeof(float)) != 0;
        field = value;
        return changed;
    }
    default:
        if (target.customBinding)
            target.customBinding->SetFloatValue(BoundOf(target), value);
        return false;
    }
}

int ReadPPtr(const GenericBindingTarget& target)
{
    if (target.kind == kFieldBindingNone)
        return 0;
    if (target.kind == kFieldBindingObjectReference)
        return Scripting::GetManagedInstanceID(*static_cast<ScriptingObject**>(target.address));
    return target.customBinding ? target.customBinding->GetPPtrValue(BoundOf(target)) : 0;
}

bool WritePPtr(const GenericBindingTarget& target, int instanceID)
{
    if (target.kind == kFieldBindingNone)
        return false;
    if (target.kind == kFieldBindingObjectReference)
    {
        ScriptingObject** field = static_cast<ScriptingObject**>(target.address);
        ScriptingObject* wrapper = Scripting::GetOrCreateManagedWrapper(Object::IDToPointer(instanceID));
        if (*field == wrapper)
            return false;
        mono_gc_wbarrier_generic_store(field, reinterpret_cast<MonoObject*>(wrapper));
        return true;
    }
    if (target.customBinding)
        target.customBinding->SetPPtrValue(BoundOf(target), instanceID);
    return false;
}

void NotifyTargetObject(Object& object)
{
    object.AwakeFromLoad(static_cast<AwakeFromLoadMode>(16));
}

bool IsMuscleBinding(const GenericBinding& binding)
{
    return binding.classID == ClassID::kAnimator && binding.customType == kMuscleCustomType;
}

void ReleaseGenericBindingTables()
{
    delete s_ScriptTables;
    s_ScriptTables = nullptr;
    GetAnimationBindingCache().ReleaseClassTables();
}
