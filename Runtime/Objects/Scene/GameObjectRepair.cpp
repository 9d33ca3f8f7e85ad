// Repair of loaded game objects: components that are missing, unlinked or owned elsewhere, and the
// one-transform rule.
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneHooks.h"

namespace Norvo
{
namespace
{

int FindFirstTransformIndex(const GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (ClassID::IsTransform(gameObject.GetComponentClassIDAtIndex(i)))
            return i;
    return -1;
}
} // namespace

void GameObject::CheckConsistency()
{
    Super::CheckConsistency();
    const int instanceID = GetInstanceID();

    for (size_t i = 0; i < m_Component.size();)
    {
        if (Object::IsObjectAvailable(m_Component[i].second.GetInstanceID()))
        {
            ++i;
            continue;
        }
        NORVO_ERROR_OBJECT(Format("Component %s could not be loaded when loading game object. Cleaning up!",
                                  Object::GetClassNameForID(m_Component[i].first).c_str()),
                           instanceID);
        m_Component.erase(m_Component.begin() + static_cast<long>(i));
    }

    for (ComponentPair& entry : m_Component)
        entry.second.Get();

    for (size_t i = 0; i < m_Component.size();)
    {
        Component* component = m_Component[i].second;
        const std::string removing =
            "Failed to load component (" + Object::GetClassNameForID(m_Component[i].first) + ")! Removing it!";
        if (component)
        {
            GameObject* owner = component->GetGameObject();
            if (owner == this)
            {
                ++i;
                continue;
            }
            if (!owner)
            {
                component->SetGameObjectInternal(this);
                NORVO_ERROR_OBJECT("Component (" + Object::GetClassNameForID(m_Component[i].first) +
                                       ") has a broken GameObject reference. Fixing!",
                                   instanceID);
                ++i;
                continue;
            }
            NORVO_ERROR_OBJECT(removing, instanceID);
            component->SetHideFlags(13);
        }
        else
            NORVO_ERROR_OBJECT(removing, instanceID);
        m_Component.erase(m_Component.begin() + static_cast<long>(i));
    }

    EnsureUniqueTransform(false, false);
}

void GameObject::EnsureUniqueTransform(bool plain, bool repair)
{
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    int keeper = -1;
    bool sawDifferentClasses = false;
    for (int i = 0; i < GetComponentCount();)
    {
        const int classID = GetComponentClassIDAtIndex(i);
        if (!ClassID::IsTransform(classID))
        {
            ++i;
            continue;
        }
        if (keeper < 0)
        {
            keeper = i++;
            continue;
        }
        if (!repair && IsPersistent())
            return;

        int discarded = i;
        bool takeLocalState = false;
        const int keeperClassID = GetComponentClassIDAtIndex(keeper);
        if (!sawDifferentClasses && keeperClassID != classID)
        {
            sawDifferentClasses = true;
            takeLocalState = true;
            const bool earlierStays = keeperClassID == ClassID::kRectTransform && !plain;
            if (!earlierStays)
            {
                discarded = keeper;
                keeper = i;
            }
        }

        Component* keep = GetComponentPtrAtIndex(keeper);
        Component* drop = GetComponentPtrAtIndex(discarded);
        if (hooks.handOverHierarchy && keep && drop)
            hooks.handOverHierarchy(keep, drop, takeLocalState);
        RemoveComponentAtIndex(discarded);
        DestroySingleObject(drop);
        // Either way index i now holds the entry after the one just scanned.
        if (discarded < keeper)
            --keeper;
    }

    if (keeper < 0)
    {
        NORVO_ERROR_OBJECT("Transform component could not be found on game object. Adding one!", GetInstanceID());
        AddComponentUnchecked(*this, ClassID::kTransform);
        keeper = FindFirstTransformIndex(*this);
        if (keeper < 0)
            return;
    }
    if (keeper != 0)
        SwapComponents(keeper, 0);
}
} // namespace Norvo
