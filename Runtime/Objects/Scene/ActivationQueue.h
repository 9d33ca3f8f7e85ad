#pragma once
// The queue an activation walk fills and then wakes: eight buckets by class (managers, other objects,
// rigid bodies, canvases, game objects and components, animators, terrain data, scripts), woken in that
// order. Private to this folder; the buckets are the loader's own (AwakeFromLoadQueue::DetermineQueueIndex).
// The items stand in one list in the order added, each with its bucket: most walks fill one or two
// buckets, and a walk that fills none (a deactivation) costs nothing to wake or clear.
#include <cstdint>
#include <vector>

#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Persistent/AwakeFromLoadQueue.h"
#include "Runtime/Objects/Scene/Component.h"

namespace Norvo
{
class ActivationQueue
{
  public:
    enum
    {
        kBucketCount = AwakeFromLoadQueue::kMaxQueues,
        kScriptBucket = AwakeFromLoadQueue::kMonoBehaviourQueue
    };

    void Add(Object& object);
    // The same for a game object's component, whose bucket follows from its class id alone: every class
    // of a component derives from the component class, so the class table is not asked.
    // Inline, with the two below: every switch on of an object adds each of its components.
    void AddComponent(Component& component) { Add(component, ComponentBucket(component.GetCachedClassID())); }
    // The bucket of a component of that class: the loader's for every component class.
    static int ComponentBucket(int classID)
    {
        // The loader's order of checks, less those no component can meet (terrain data, game object) and
        // the derivation tests after the component one.
        switch (classID)
        {
        case ClassID::kAnimator:
            return AwakeFromLoadQueue::kAnimatorQueue;
        case ClassID::kMonoBehaviour:
            return AwakeFromLoadQueue::kMonoBehaviourQueue;
        case ClassID::kRigidbody2D:
        case ClassID::kRigidbody:
            return AwakeFromLoadQueue::kRigidbodyQueue;
        case ClassID::kCanvas:
            return AwakeFromLoadQueue::kCanvasQueue;
        default:
            return AwakeFromLoadQueue::kGameObjectAndComponentQueue;
        }
    }
    bool IsEmpty() const { return m_Items.empty(); }
    // Every bucket in order, in the order added, except the scripts: by ascending execution order, equal
    // orders by descending instance id. Objects gone since they were added are skipped: while no object
    // at all has been destroyed since the first was added, each still has the id it was added with and is
    // woken through its own pointer; after any destruction each is found again by its id.
    void AwakeAllInScriptOrder(AwakeFromLoadMode mode);
    // Empties the queue and keeps its storage.
    void Clear()
    {
        m_Items.clear();
        m_FilledBuckets = 0;
    }

  private:
    void Add(Object& object, int bucket)
    {
        if (m_Items.empty())
            m_DestroyedCountAtFirstAdd = Object::GetDestroyedObjectCount();
        m_Items.emplace_back(&object, object.GetInstanceID(), bucket);
        m_FilledBuckets |= 1u << bucket;
    }
    struct Item
    {
        Item() = default;
        Item(Object* o, int id, int b) : object(o), instanceID(id), bucket(b) {}
        Object* object;
        int instanceID;
        int bucket;
    };
    struct Keyed
    {
        int order;
        Item item;
    };
    void SortScripts(Item* first, Item* last);

    std::vector<Item> m_Items;
    // Bit b set when bucket b holds an item.
    uint32_t m_FilledBuckets = 0;
    // The destroyed-object count when the first item was added.
    unsigned m_DestroyedCountAtFirstAdd = 0;
    // Storage kept from walk to walk: the items in wake order, and the scripts' sort keys.
    std::vector<Item> m_Ordered;
    std::vector<Keyed> m_Keyed;
};
} // namespace Norvo
