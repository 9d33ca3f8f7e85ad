#include "Runtime/Objects/Scene/SceneHooks.h"

TransformHierarchyHooks g_TransformHierarchyHooks;

namespace
{
ComponentRuleHooks s_RuleHooks;
const std::vector<int> s_NoConflicts;
} // namespace

void SetTransformHierarchyHooks(const TransformHierarchyHooks& hooks)
{
    g_TransformHierarchyHooks = hooks;
}

void SetComponentRuleHooks(const ComponentRuleHooks& hooks)
{
    s_RuleHooks = hooks;
}

const ComponentRuleHooks& GetComponentRuleHooks()
{
    return s_RuleHooks;
}

const std::vector<int>& GetConflictingComponents(int classID)
{
    const std::vector<int>* list =
        s_RuleHooks.getConflictingComponents ? s_RuleHooks.getConflictingComponents(classID) : nullptr;
    return list ? *list : s_NoConflicts;
}
