#pragma once
// The node of the scene: an ordered list of components (entry 0 the transform once CheckConsistency has
// run), a name, a layer, a tag and an active flag. Activation walks the whole subtree through the
// transform hierarchy hooks (SceneHooks.h). Main thread only.
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/EditorExtension.h"
#include "Runtime/Objects/Core/InternedName.h"
#include "Runtime/Objects/Core/LabelledAllocator.h"
#include "Runtime/Objects/Core/TaggedObjectRef.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/IntrusiveList.h"

struct MessageDescriptor;
struct MessagePayload;

namespace Norvo
{
class Component;
class GameObject;

// One entry of the component list: the class id kept beside the reference, so that message delivery
// tests a bit without touching the component.
struct ComponentPair
{
    int32_t first = 0;
    TaggedObjectRef<Component> second;

    ComponentPair() = default;
    ComponentPair(int32_t classID, Component* component) : first(classID), second(component) {}

    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

typedef IntrusiveList<GameObject> GameObjectList;
// List 0 holds the active tagged game objects, list 1 the active untagged ones, each in activation order.
typedef std::pair<GameObjectList*, GameObjectList*> ActiveGameObjectLists;
ActiveGameObjectLists GetActiveGameObjectLists();

class GameObject : public EditorExtension
{
    NORVO_DECLARE_OBJECT_CLASS(GameObject, ClassID::kGameObject, EditorExtension)
    NORVO_DECLARE_TRANSFER()

  public:
    typedef std::vector<ComponentPair, LabelledAllocator<ComponentPair, kMemBaseObject>> Container;

    explicit GameObject(MemLabel label);
    // Unlinks the active-list node and releases the name; the components are not touched.
    ~GameObject() override;

    // Class start-up and shutdown: the active lists, and at shutdown the message handler too.
    static void InitializeClass();
    static void CleanupClass();

    // --- components ---
    int GetComponentCount() const { return static_cast<int>(m_Component.size()); }
    Component* GetComponentPtrAtIndex(int index) const { return m_Component[static_cast<size_t>(index)].second; }
    int GetComponentClassIDAtIndex(int index) const { return m_Component[static_cast<size_t>(index)].first; }
    int GetComponentIndex(const Component* component) const;
    Component* FindComponentByClassID(int classID) const;
    Component* FindComponentDerivedFrom(int classID) const;
    template <class T> T* QueryComponent() const { return static_cast<T*>(FindComponentDerivedFrom(T::kClassID)); }
    // The first Transform (4) or RectTransform (224); the entry is resolved in place. Inline when entry 0
    // holds it resolved, as it does once the object is built or loaded; any other list is searched.
    Component* GetTransform() const
    {
        if (!m_Component.empty())
        {
            const ComponentPair& first = m_Component.front();
            const uintptr_t word = first.second.GetWord();
            if (ClassID::IsTransform(first.first) && word && first.second.IsResolved())
            {
                Component* component = reinterpret_cast<Component*>(word);
                if (ClassID::IsTransform(component->GetCachedClassID()))
                    return component;
            }
        }
        return SearchTransform();
    }
    int CountDerivedComponents(int classID) const;
    Component* FindConflictingComponent(int classID) const;
    // Appends, shares the hide flags, links, wakes (8 when active, else 0), sends "OnDidAddComponent" and
    // updates the message mask.
    void AddComponentInternal(Component* component);
    // Appends and links only.
    void AddComponentEntry(Component* component);
    void RemoveComponentAtIndex(int index);
    void SwapComponents(int a, int b);
    Container& GetComponentContainerInternal() { return m_Component; }
    const Container& GetComponentContainerInternal() const { return m_Component; }

    void SetHideFlags(int value) override;

    // --- activation ---
    bool IsActive() const
    {
        if (m_IsActiveCached != 255)
            return m_IsActiveCached != 0;
        return ComputeActive(m_IsActive && !IsPersistent() ? GetTransform() : nullptr);
    }
    bool IsSelfActive() const { return m_IsActive; }
    void Activate();
    void Deactivate(int mode);
    void SetActive(bool state)
    {
        if (state)
            Activate();
        else
            Deactivate(0);
    }
    void SetActiveRecursively(bool state);
    void RecheckActivation();
    void WillDestroyGameObject();
    bool IsActivating() const { return m_IsActivating; }
    bool IsDestroying() const { return m_IsDestroying; }

    // --- layer, tag, name ---
    uint32_t GetLayer() const { return m_Layer; }
    void SetLayer(int layer);
    uint32_t GetLayerMask() const { return 1u << m_Layer; }
    int GetTag() const { return m_Tag; }
    void SetTag(int tag);
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    bool IsStatic() const { return false; }
    bool IsStaticBatchable() const { return false; }
    void SetIsStatic(bool) {}

    // --- messages ---
    void SendMessage(const MessageDescriptor& message, MessagePayload& payload);
    bool WillHandleMessage(const MessageDescriptor& message) const;
    uint32_t GetSupportedMessages() const { return m_SupportedMessages; }
    void UpdateMessageMask();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;

    // Keeps one transform at entry 0: extras are merged into the keeper and destroyed; a missing one is
    // added. plain = the added class is Transform; repair = also repair persistent objects.
    void EnsureUniqueTransform(bool plain, bool repair);

    void UpdateActiveGONode();
    bool IsInActiveList() const { return m_ActiveGONode.IsLinked(); }

  private:
    Component* SearchTransform() const;
    // Appends the node to the active list of the object's tag; the object is active.
    void LinkActiveGONode();
    void ActivateAwakeRecursively(int deactivateMode);
    void ActivateAwakeRecursivelyInternal(int deactivateMode, class ActivationQueue& queue);
    // IsActive with the object's transform already found; fills the cache.
    bool ComputeActive(Component* transform) const;
    void MarkActiveRecursively(bool state);

    // What a switch on or off reads and writes comes first, next to the object header: the flags, the
    // component list and the active-list node; the rest after them.
    uint16_t m_Tag;
    bool m_IsActive;
    mutable uint8_t m_IsActiveCached;
    bool m_IsDestroying;
    bool m_IsActivating;
    Container m_Component;
    IntrusiveListNode<GameObject> m_ActiveGONode;
    uint32_t m_Layer;
    uint32_t m_SupportedMessages;
    InternedName m_Name;
};
} // namespace Norvo
