#pragma once
// The lists the player loop walks each frame, ordered by execution order. Adding, removing and destroying
// behaviours from inside a pass is safe: a node removed before its turn is not called, a node added during
// the pass waits in the pending list for the next pass, and no node is called twice in one pass.
// Main thread only; nothing is locked.
#include <map>

#include "Runtime/Objects/Scene/IntrusiveList.h"

class Behaviour;

// Embedded in a behaviour, one per manager it can be in. Unlinks itself when destroyed, so a destroyed
// behaviour never leaves a dangling node in a list.
struct BehaviourListNode : IntrusiveListNode<Behaviour>
{
    explicit BehaviourListNode(Behaviour* owner) : IntrusiveListNode<Behaviour>(owner) {}
    ~BehaviourListNode() { Unlink(); }
};

class BaseBehaviourManager
{
  public:
    typedef IntrusiveList<Behaviour> BehaviourList;

    BaseBehaviourManager() = default;
    // Clears the links of every node still in a list; the behaviours keep unlinked nodes.
    virtual ~BaseBehaviourManager();
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    // One pass over every behaviour of the manager.
    virtual void Update() = 0;

    // Unlinks the node from any list, then appends it to the pending list of the order.
    void AddBehaviour(BehaviourListNode& node, int executionOrder);
    // Unlinks the node from whatever list holds it; an unlinked node is left alone.
    void RemoveBehaviour(BehaviourListNode& node);
    // Moves every pending node, in order, to the end of its active list.
    void IntegrateLists();

    // Linked nodes, active and pending, for one order (0 when the order was never used).
    size_t CountBehaviours(int executionOrder) const;

  protected:
    void CommonUpdate(void (Behaviour::*slot)());

  private:
    struct Lists
    {
        BehaviourList active;
        BehaviourList pending;
    };
    // Entries live until the manager dies: list heads never move while nodes point at them.
    std::map<int, Lists> m_Lists;
};

class BehaviourManager : public BaseBehaviourManager
{
  public:
    void Update() override;
};

class FixedBehaviourManager : public BaseBehaviourManager
{
  public:
    void Update() override;
};

class LateBehaviourManager : public BaseBehaviourManager
{
  public:
    void Update() override;
};

// Walks whatever registers with it (nothing does yet).
class UpdateManager : public BaseBehaviourManager
{
  public:
    void Update() override;
};

// Created by Behaviour's class start-up and destroyed by its clean-up; use only in between.
BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
