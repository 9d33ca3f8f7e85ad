/*
 * Copies objects in stages that share one TempRemapTable of source and clone ids. First empty
 * clones of the whole set are produced and linked, then each source's state is streamed into its
 * clone and the references are redirected, then the top is named and placed, and last the clones
 * are awakened. The order matters: a reference can only be redirected once the clone it should
 * name is in the table, and awake code must find the data, name and position in place.
 */
#include "Runtime/Objects/Transform/CloneObject.h"

#include <string>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Persistent/AwakeFromLoadQueue.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Runtime/Objects/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Transform/RectTransformHooks.h"
#include "Runtime/Objects/Transform/TempRemapTable.h"
#include "Runtime/Objects/Transform/Transform.h"

using Norvo::Component;
using Norvo::GameObject;

namespace
{
CloneHooks s_CloneHooks;

enum : int
{
    // Starting capacity, not a limit: 16 game objects with three components each fill the 64
    // pairs, and a larger set makes the table grow.
    kReservedPairs = 64,
    kReservedBlocks = 256,
};

int ScriptExecutionOrder(Object* object)
{
    const ComponentRuleHooks& rules = GetComponentRuleHooks();
    Component* component = CastToComponent(object);
    return component && rules.getScriptExecutionOrder ? rules.getScriptExecutionOrder(component) : 0;
}

// The serialized state of source into clone through the shared block writer, then the references.
void CopyClonedState(Object& source, Object& clone, BlockMemoryCacheWriter& writer, RemapPPtrTransfer& remap)
{
    // This flag makes Transform::Transfer skip m_Children and m_Father, so the links set up by
    // CloneGameObjectHierarchy survive the copy.
    StreamedBinaryWrite write(kIgnoreGameObjectLink, -2);
    write.GetCachedWriter().InitWrite(writer);
    source.VirtualRedirectTransfer(write);
    write.GetCachedWriter().EndWrite();

    const size_t length = writer.GetFileLength();
    MemoryCacherReadBlocks reader(writer.GetBlocks(), length, BlockMemoryCacheWriter::kBlockSize);
    StreamedBinaryRead read(kIgnoreGameObjectLink);
    read.GetCachedReader().InitRead(reader, 0, length);
    clone.VirtualRedirectTransfer(read);
    read.GetCachedReader().EndRead();

    // Runs after the read, which has just brought in the source's references. With pairs 10 -> 50
    // and 12 -> 52, a field holding 12 becomes 52, while one holding 99 stays 99.
    clone.VirtualRedirectTransfer(remap);
}

void AppendCloneSuffix(Object& object)
{
    std::string name = object.GetName();
    name += "(Clone)";
    object.SetName(name.c_str());
}

void PlaceClone(Object& result, const Vector3f& position, const Quaternionf& rotation)
{
    Transform* transform = nullptr;
    if (Component* component = CastToComponent(&result))
    {
        if (GameObject* gameObject = component->GetGameObject())
            transform = static_cast<Transform*>(gameObject->GetTransform());
    }
    else if (Object::IsDerivedFromClassID(result.GetClassID(), GameObject::kClassID))
        transform = static_cast<Transform*>(static_cast<GameObject&>(result).GetTransform());
    // An object without a transform, such as a component that has no game object, ignores the
    // position and rotation.
    if (!transform)
        return;
    // The rect transform is still in the table, so AwakeClonedObjects queues it again later; its
    // awake has to bear running twice.
    if (transform->GetClassID() == ClassID::kRectTransform)
        transform->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The copied top has no parent and keeps the source's local scale: a source of scale 1 under a
    // parent of scale 2 gives a clone half as large in the world.
    transform->SetPosition(position);
    transform->SetRotation(rotation);
}
} // namespace

void SetCloneHooks(const CloneHooks& hooks)
{
    s_CloneHooks = hooks;
}

const CloneHooks& GetCloneHooks()
{
    return s_CloneHooks;
}

Component* CastToComponent(Object* object)
{
    if (object && Object::IsDerivedFromClassID(object->GetClassID(), Component::kClassID))
        return static_cast<Component*>(object);
    return nullptr;
}

Object* ProduceClone(Object& object)
{
    const int classID = object.GetClassID();
    Object* clone = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (!clone)
    {
        // The copy goes on without it: its references keep naming the source.
        NORVO_ERROR_OBJECT(Format("Can't clone %s (class id %d): the class cannot be produced.",
                                  Object::GetClassNameForID(classID).c_str(), classID),
                           object.GetInstanceID());
        return nullptr;
    }
    if (Object::IsDerivedFromClassID(classID, ClassID::kMonoBehaviour) && s_CloneHooks.prepareCloneScript)
        s_CloneHooks.prepareCloneScript(*clone, object);
    return clone;
}

Transform* CloneGameObjectHierarchy(GameObject& gameObject, Transform* transform, TempRemapTable& table)
{
    Object* produced = ProduceClone(gameObject);
    if (!produced)
        return nullptr;
    GameObject& clone = static_cast<GameObject&>(*produced);
    table.Insert(gameObject.GetInstanceID(), clone.GetInstanceID());

    GameObject::Container& components = clone.GetComponentContainerInternal();
    components.reserve(static_cast<size_t>(gameObject.GetComponentCount()));
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentPtrAtIndex(i);
        Object* componentClone = component ? ProduceClone(*component) : nullptr;
        // A component that is missing or can't be produced leaves no gap: if index 1 of three
        // fails, index 2 of the source becomes index 1 of the clone.
        if (!componentClone)
            continue;
        Component& copy = static_cast<Component&>(*componentClone);
        components.push_back(Norvo::ComponentPair(gameObject.GetComponentClassIDAtIndex(i), &copy));
        copy.SetGameObjectInternal(&clone);
        table.Insert(component->GetInstanceID(), copy.GetInstanceID());
    }

    // Null here does not mean nothing was made: the clone and its components are already in the
    // table and will be filled and awakened, but no children are copied.
    if (!transform)
        return nullptr;
    Transform* transformClone = static_cast<Transform*>(clone.GetTransform());
    if (!transformClone)
        return nullptr;
    Transform::TransformList& children = transformClone->GetChildrenInternal();
    children.clear();
    children.reserve(static_cast<size_t>(transform->GetChildrenCount()));
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child ? child->GetGameObject() : nullptr;
        Transform* childClone = childObject ? CloneGameObjectHierarchy(*childObject, child, table) : nullptr;
        if (!childClone)
            continue;
        // Both directions are linked by hand, as the state copy leaves them out. The child's own
        // subtree is complete by now, since the recursion goes depth first.
        childClone->SetParentInternal(transformClone);
        children.push_back(Transform::TransformRef(childClone));
    }
    return transformClone;
}

void CollectAndProduceClones(Object& source, TempRemapTable& table)
{
    table.Reserve(kReservedPairs);
    GameObject* gameObject = nullptr;
    if (Object::IsDerivedFromClassID(source.GetClassID(), GameObject::kClassID))
        gameObject = static_cast<GameObject*>(&source);
    else if (Component* component = CastToComponent(&source))
        gameObject = component->GetGameObject();

    // For a component the whole game object is copied, and the component's own clone is found
    // later through its source id. A component without a game object is copied alone.
    if (gameObject)
        CloneGameObjectHierarchy(*gameObject, static_cast<Transform*>(gameObject->GetTransform()), table);
    else if (Object* clone = ProduceClone(source))
        table.Insert(source.GetInstanceID(), clone->GetInstanceID());
    table.Sort();
}

Object* CloneObjectWithoutAwake(Object& source, TempRemapTable& table)
{
    CollectAndProduceClones(source, table);

    BlockMemoryCacheWriter writer(kMemTempAlloc, kReservedBlocks);
    RemapFunctorTempRemapTable functor(table);
    RemapPPtrTransfer remap(kIgnoreGameObjectLink, true);
    remap.SetGenerateIDFunctor(&functor);
    for (TempRemapTable::const_iterator pair = table.begin(); pair != table.end(); ++pair)
    {
        Object* original = PPtrDereference(pair->first);
        Object* clone = PPtrDereference(pair->second);
        if (original && clone)
            CopyClonedState(*original, *clone, writer, remap);
    }

    // The answer is null when the source itself got no clone, though others may have: a component
    // that can't be produced still leaves its game object's copy in the table.
    TempRemapTable::const_iterator result = table.Find(source.GetInstanceID());
    return result != table.end() ? PPtrDereference(result->second) : nullptr;
}

void AwakeClonedObjects(TempRemapTable& table)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Reserve(static_cast<int>(table.size()));
    for (TempRemapTable::const_iterator pair = table.begin(); pair != table.end(); ++pair)
    {
        if (Object* clone = PPtrDereference(pair->second))
        {
            // Cleared after the state copy and before any awake, so awake code sees flags of 0.
            clone->SetHideFlags(0);
            queue.Add(*clone);
        }
    }
    queue.AwakeAllInScriptOrder(kInstantiateOrCreateFromCodeAwakeFromLoad, &ScriptExecutionOrder);
    queue.Clear();
}

Object* CloneObject(Object& source)
{
    TempRemapTable table;
    Object* result = CloneObjectWithoutAwake(source, table);
    if (result)
        AppendCloneSuffix(*result);
    // Called on a null result too, since the table may hold clones that still need their awake.
    AwakeClonedObjects(table);
    return result;
}

Object* InstantiateObjectWithoutAwake(Object& source, const Vector3f& position, const Quaternionf& rotation,
                                      TempRemapTable& table)
{
    Object* result = CloneObjectWithoutAwake(source, table);
    // On null the table can still hold clones, so the caller awakens it either way, as
    // InstantiateObject does.
    if (!result)
        return nullptr;
    AppendCloneSuffix(*result);
    PlaceClone(*result, position, rotation);
    return result;
}

Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    TempRemapTable table;
    Object* result = InstantiateObjectWithoutAwake(source, position, rotation, table);
    AwakeClonedObjects(table);
    return result;
}
