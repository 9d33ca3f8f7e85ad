#pragma once
// Two-way "user" links through which assets tell their users that they changed. A UserList links to any
// number of other lists (both ways) and nodes; a UserNode sits in at most one list. Every entry knows
// where its back-link is, so removal is constant time:
//   list M entry p = (list L, k)  <=>  L entry k = (M, p)
//   list M entry p = (node N, -1) <=>  N.list = M, N.position = p
// Owners destroy their lists and nodes (which unlink themselves). Main thread only.
#include <cstddef>
#include <vector>

class Object;
class UserList;
class UserNode;
struct MessageDescriptor;

struct UserListEntry
{
    void* other; // a UserList when index >= 0, else a UserNode
    int index;   // position of the back-link in the other list, -1 for a node
};

class UserList
{
  public:
    explicit UserList(Object* owner) : m_Owner(owner) {}
    ~UserList() { Clear(); }
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    Object* GetOwner() const { return m_Owner; }
    int GetSize() const { return static_cast<int>(m_Entries.size()); }
    const UserListEntry& GetEntry(int position) const { return m_Entries[static_cast<size_t>(position)]; }
    int GetCapacity() const { return static_cast<int>(m_Entries.capacity()); }

    // Links this list and `other` both ways.
    void AddUser(UserList& other);
    // Removes one entry by moving the last entry into its place; the moved entry's far end learns its
    // new position.
    void RemoveEntry(int position);
    // Detaches every node, drops every back-link in the linked lists, then frees the storage.
    void Clear();
    void Reserve(int count);
    // Sends the message (no argument) to the owner of every entry's far end, last entry first. Receivers
    // may remove entries while it runs.
    void SendMessage(const MessageDescriptor& message);

  private:
    friend class UserNode;
    int Append(void* other, int index);

    Object* m_Owner;
    std::vector<UserListEntry> m_Entries;
};

class UserNode
{
  public:
    explicit UserNode(Object* owner) : m_Owner(owner) {}
    ~UserNode() { Detach(); }
    UserNode(const UserNode&) = delete;
    UserNode& operator=(const UserNode&) = delete;

    Object* GetOwner() const { return m_Owner; }
    UserList* GetList() const { return m_List; }
    int GetPosition() const { return m_Position; }

    // Moves the node into `list` (out of its current list first).
    void AttachTo(UserList& list);
    void Detach();

  private:
    friend class UserList;
    Object* m_Owner;
    UserList* m_List = nullptr;
    int m_Position = -1;
};
