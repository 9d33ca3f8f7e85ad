#pragma once
// The intrusive lists of the legacy animation manager. A node belongs to the component it updates and
// unlinks itself when it goes away, so a component destroyed during a walk simply drops out of it.
class LegacyAnimationUpdatable
{
  public:
    // Advances the component's states to `globalTime` (seconds, the time manager's clock) and samples them.
    virtual void UpdateAnimation(double globalTime) = 0;

  protected:
    ~LegacyAnimationUpdatable() = default;
};

struct LegacyAnimationNode
{
    LegacyAnimationNode* prev = nullptr;
    LegacyAnimationNode* next = nullptr;
    LegacyAnimationUpdatable* owner = nullptr;

    explicit LegacyAnimationNode(LegacyAnimationUpdatable* nodeOwner = nullptr) : owner(nodeOwner) {}
    ~LegacyAnimationNode() { Unlink(); }
    LegacyAnimationNode(const LegacyAnimationNode&) = delete;
    LegacyAnimationNode& operator=(const LegacyAnimationNode&) = delete;

    bool IsLinked() const { return prev != nullptr; }
    void Unlink()
    {
        if (!prev)
            return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }
};

class LegacyAnimationList
{
  public:
    LegacyAnimationList() { m_Head.prev = m_Head.next = &m_Head; }
    // Every node left keeps null links.
    ~LegacyAnimationList() { UnlinkAll(); }
    LegacyAnimationList(const LegacyAnimationList&) = delete;
    LegacyAnimationList& operator=(const LegacyAnimationList&) = delete;

    bool IsEmpty() const { return m_Head.next == &m_Head; }
    LegacyAnimationNode* First() { return IsEmpty() ? nullptr : m_Head.next; }
    // Moves the node to the end of this list (out of any list it was in).
    void PushBack(LegacyAnimationNode& node)
    {
        node.Unlink();
        node.prev = m_Head.prev;
        node.next = &m_Head;
        m_Head.prev->next = &node;
        m_Head.prev = &node;
    }
    // Moves every node of `other` to the end of this list, in order.
    void TakeAll(LegacyAnimationList& other)
    {
        while (!other.IsEmpty())
            PushBack(*other.m_Head.next);
    }
    void UnlinkAll()
    {
        while (!IsEmpty())
            m_Head.next->Unlink();
    }

  private:
    LegacyAnimationNode m_Head;
};
