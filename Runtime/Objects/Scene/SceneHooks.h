#pragma once
// What game objects need of the transform hierarchy and of the player's component rules, filled in at
// start-up by the libraries that own them. Every entry may be null: without hierarchy hooks a game object
// has no parent and no children; without rules nothing conflicts.
#include <vector>

namespace Norvo
{
class Component;
class GameObject;
} // namespace Norvo

struct TransformHierarchyHooks
{
    // The game object of the transform's father; null for a root.
    Norvo::GameObject* (*getParentGameObject)(Norvo::Component* transform) = nullptr;
    int (*getChildCount)(Norvo::Component* transform) = nullptr;
    // The game object of child `index`, in child order.
    Norvo::GameObject* (*getChildGameObject)(Norvo::Component* transform, int index) = nullptr;
    // The discarded transform hands its place in the hierarchy (father, sibling position, children,
    // m_WantsTransformChanged) to the keeper; with takeLocalState the keeper also takes its local
    // position (and anchored position), rotation and scale and recomputes its transform type.
    void (*handOverHierarchy)(Norvo::Component* keeper, Norvo::Component* discarded, bool takeLocalState) = nullptr;
    // Takes the transform out of its father's child list with the change notification; the father link
    // may stay, the transform is destroyed right after.
    void (*removeFromParent)(Norvo::Component* transform) = nullptr;
};
void SetTransformHierarchyHooks(const TransformHierarchyHooks& hooks);
// Set only through SetTransformHierarchyHooks; read inline, as every activation walk does.
extern TransformHierarchyHooks g_TransformHierarchyHooks;
inline const TransformHierarchyHooks& GetTransformHierarchyHooks()
{
    return g_TransformHierarchyHooks;
}

struct ComponentRuleHooks
{
    // The class ids the class conflicts with; null or empty when none.
    const std::vector<int>* (*getConflictingComponents)(int classID) = nullptr;
    // The script execution order of a script component (0 when it has none).
    int (*getScriptExecutionOrder)(Norvo::Component* component) = nullptr;
};
void SetComponentRuleHooks(const ComponentRuleHooks& hooks);
const ComponentRuleHooks& GetComponentRuleHooks();

// The conflict list of a class through the hook; empty when none.
const std::vector<int>& GetConflictingComponents(int classID);
