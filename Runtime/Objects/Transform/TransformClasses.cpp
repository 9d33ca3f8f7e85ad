/*
 * Answers the game object's questions about its transform's father and children, and moves a place
 * in the hierarchy from one transform to another. The functions are local to the file and are
 * reached through the pointers that TransformHierarchyAnswers collects. A father link and the
 * matching child entry are stored separately, so the hand-over has to rewrite both sides. It sends
 * no change messages itself.
 */
#include "Runtime/Objects/Transform/TransformClasses.h"

#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Runtime/Objects/Transform/RectTransformHooks.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// The game object only ever hands its own transform classes (4 and 224) to these hooks.
Transform* AsTransform(Norvo::Component* component)
{
    return static_cast<Transform*>(component);
}

Norvo::GameObject* ParentGameObject(Norvo::Component* transform)
{
    Transform* father = AsTransform(transform)->GetParent();
    // Null for a root, and also for a father that has no game object.
    return father ? father->GetGameObject() : nullptr;
}

int ChildCount(Norvo::Component* transform)
{
    return AsTransform(transform)->GetChildrenCount();
}

Norvo::GameObject* ChildGameObject(Norvo::Component* transform, int index)
{
    Transform* child = AsTransform(transform)->GetChild(index);
    return child ? child->GetGameObject() : nullptr;
}

// The transform that goes (discarded) hands its place in the hierarchy to the one that stays (keeper).
void HandOverHierarchy(Norvo::Component* keeperComponent, Norvo::Component* discardedComponent, bool takeLocalState)
{
    Transform& keeper = *AsTransform(keeperComponent);
    Transform& discarded = *AsTransform(discardedComponent);
    keeper.SetWantsTransformChanged(discarded.WantsTransformChanged());

    if (Transform* father = discarded.GetParent())
    {
        discarded.SetParentInternal(nullptr);
        Transform::TransformList::iterator slot = father->FindChildSlot(&discarded);
        // Overwriting the discarded transform's entry gives the keeper the same sibling index. A
        // keeper that already has a father stays where it is, and the discarded entry is simply
        // removed.
        if (!keeper.GetParent() && slot != father->GetChildrenInternal().end())
        {
            *slot = Transform::TransformRef(&keeper);
            keeper.SetParentInternal(father);
        }
        else
            father->RemoveChildFromList(&discarded);
    }

    Transform::TransformList& children = discarded.GetChildrenInternal();
    for (size_t i = 0; i < children.size(); ++i)
    {
        Transform* child = children[i].Get();
        // The keeper can itself be a child of the discarded transform, and adopting it would make
        // it its own father. A child the keeper already lists is not added twice.
        if (!child || child == &keeper || keeper.FindChildSlot(child) != keeper.GetChildrenInternal().end())
            continue;
        child->SetParentInternal(&keeper);
        keeper.GetChildrenInternal().push_back(Transform::TransformRef(child));
    }
    children.clear();

    if (takeLocalState)
    {
        const Vector3f position = discarded.GetLocalPosition();
        keeper.SetLocalStateInternal(position, discarded.GetLocalRotation(), discarded.GetLocalScale());
        const RectTransformHooks& rectHooks = GetRectTransformHooks();
        if (keeper.GetClassID() == ClassID::kRectTransform && rectHooks.setAnchoredPosition)
            rectHooks.setAnchoredPosition(keeper, position.x, position.y);
        // Only marked, not announced: the next SendTransformChanged on the keeper merges these
        // bits (0x0b together) into its mask.
        keeper.AddPendingChangeMask(kPositionChanged | kRotationChanged | kScaleChanged);
    }
}

void RemoveFromParent(Norvo::Component* transform)
{
    AsTransform(transform)->RemoveFromParent(true);
}
} // namespace

void RegisterTransformClasses()
{
    NORVO_REGISTER_CLASS(Transform);
}

TransformHierarchyHooks TransformHierarchyAnswers()
{
    TransformHierarchyHooks hooks;
    hooks.getParentGameObject = &ParentGameObject;
    hooks.getChildCount = &ChildCount;
    hooks.getChildGameObject = &ChildGameObject;
    hooks.handOverHierarchy = &HandOverHierarchy;
    hooks.removeFromParent = &RemoveFromParent;
    return hooks;
}
