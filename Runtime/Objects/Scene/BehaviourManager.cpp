/*
 * Calls one virtual method on every registered behaviour per pass, in ascending execution order.
 * AddBehaviour puts nodes in a pending list, IntegrateLists moves them to the active list as a
 * pass starts, and CommonUpdate walks the active lists. Each manager's Update only chooses the
 * method to call.
 */
#include "Runtime/Objects/Scene/BehaviourManager.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Scene/Behaviour.h"

namespace
{
BehaviourManager* s_BehaviourManager = nullptr;
FixedBehaviourManager* s_FixedBehaviourManager = nullptr;
LateBehaviourManager* s_LateBehaviourManager = nullptr;
UpdateManager* s_UpdateManager = nullptr;
} // namespace

BaseBehaviourManager::~BaseBehaviourManager()
{
    // The nodes belong to the behaviours, which may outlive the manager, so they are unlinked here
    // and not deleted.
    for (auto& entry : m_Lists)
    {
        entry.second.active.Clear();
        entry.second.pending.Clear();
    }
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    node.Unlink();
    // The first use of an order creates its pair of lists here.
    m_Lists[executionOrder].pending.PushBack(node);
}

void BaseBehaviourManager::RemoveBehaviour(BehaviourListNode& node)
{
    node.Unlink();
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& entry : m_Lists)
        entry.second.active.SpliceBack(entry.second.pending);
}

size_t BaseBehaviourManager::CountBehaviours(int executionOrder) const
{
    // Uses find, since indexing would insert an entry for an order that was never used.
    auto it = m_Lists.find(executionOrder);
    return it == m_Lists.end() ? 0 : it->second.active.Size() + it->second.pending.Size();
}

void BaseBehaviourManager::CommonUpdate(void (Behaviour::*slot)())
{
    IntegrateLists();
    // Map entries are never erased and an insertion leaves iterators valid, so a behaviour that makes a
    // new order during the pass cannot break the walk; its node waits in that order's pending list.
    for (auto& entry : m_Lists)
    {
        // Holds the nodes still to be called. With A, B, C, if A's call removes B, B unlinks from
        // this list and the next First is C.
        BehaviourList walk;
        walk.SpliceBack(entry.second.active);
        while (BehaviourList::Node* node = walk.First())
        {
            // Goes back to the active list before its call, so a behaviour can remove or destroy
            // itself there; the node is not touched after the call.
            entry.second.active.PushBack(*node);
            (node->owner->*slot)();
        }
    }
}

void BehaviourManager::Update()
{
    CommonUpdate(&Behaviour::Update);
}

void FixedBehaviourManager::Update()
{
    CommonUpdate(&Behaviour::FixedUpdate);
}

void LateBehaviourManager::Update()
{
    CommonUpdate(&Behaviour::LateUpdate);
}

void UpdateManager::Update()
{
    CommonUpdate(&Behaviour::Update);
}

BehaviourManager& GetBehaviourManager()
{
    return *s_BehaviourManager;
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return *s_FixedBehaviourManager;
}

LateBehaviourManager& GetLateBehaviourManager()
{
    return *s_LateBehaviourManager;
}

UpdateManager& GetUpdateManager()
{
    return *s_UpdateManager;
}

void CreateBehaviourManagers()
{
    // A repeated call replaces the previous managers instead of leaking them. Behaviours
    // registered with the old ones are unlinked and not carried over.
    DestroyBehaviourManagers();
    s_BehaviourManager = NORVO_NEW(BehaviourManager, kMemBaseObject);
    s_FixedBehaviourManager = NORVO_NEW(FixedBehaviourManager, kMemBaseObject);
    s_LateBehaviourManager = NORVO_NEW(LateBehaviourManager, kMemBaseObject);
    s_UpdateManager = NORVO_NEW(UpdateManager, kMemBaseObject);
}

void DestroyBehaviourManagers()
{
    NORVO_DELETE(s_BehaviourManager, kMemBaseObject);
    NORVO_DELETE(s_FixedBehaviourManager, kMemBaseObject);
    NORVO_DELETE(s_LateBehaviourManager, kMemBaseObject);
    NORVO_DELETE(s_UpdateManager, kMemBaseObject);
    // Cleared so that a later create or destroy does not delete the same managers again.
    s_BehaviourManager = nullptr;
    s_FixedBehaviourManager = nullptr;
    s_LateBehaviourManager = nullptr;
    s_UpdateManager = nullptr;
}
