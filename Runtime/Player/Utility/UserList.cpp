/*
 * Keeps both halves of every link in step as lists and nodes are joined, removed and notified.
 * Append and RemoveEntry each change one list only, and their callers deal with the far side.
 * Positions are not stable, because a removal fills the gap with the last entry.
 */
#include "Runtime/Player/Utility/UserList.h"

#include <algorithm>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/MessageHandler.h"

// Stores only this side's half of the link; the caller must record the returned position, or one
// known beforehand, at the far end.
int UserList::Append(void* other, int index)
{
    // Doubling from 1, as the engine's growable arrays do.
    if (m_Entries.size() == m_Entries.capacity())
        m_Entries.reserve(m_Entries.empty() ? 1 : m_Entries.capacity() * 2);
    m_Entries.push_back(UserListEntry{other, index});
    return static_cast<int>(m_Entries.size()) - 1;
}

void UserList::Reserve(int count)
{
    if (count > 0)
        m_Entries.reserve(static_cast<size_t>(count));
}

void UserList::AddUser(UserList& other)
{
    // Both sizes are read before either append, as they are the positions the new entries will
    // get. With sizes 2 and 5, entry 2 here stores index 5 and entry 5 there stores index 2.
    int mine = GetSize();
    int theirs = other.GetSize();
    Append(&other, theirs);
    other.Append(this, mine);
}

void UserList::RemoveEntry(int position)
{
    if (position < 0 || position >= GetSize())
        return;
    // Removing entry 1 of 4 moves entry 3 into place 1 and writes 1 into its back-link.
    int last = GetSize() - 1;
    if (position != last)
    {
        UserListEntry moved = m_Entries[static_cast<size_t>(last)];
        m_Entries[static_cast<size_t>(position)] = moved;
        if (moved.index >= 0)
            static_cast<UserList*>(moved.other)->m_Entries[static_cast<size_t>(moved.index)].index = position;
        else
            static_cast<UserNode*>(moved.other)->m_Position = position;
    }
    m_Entries.pop_back();
}

void UserList::Clear()
{
    // The reference matters when one list is linked twice: removing the first back-link may move
    // the second, which rewrites an index in this very array.
    for (const UserListEntry& entry : m_Entries)
    {
        if (entry.index >= 0)
            static_cast<UserList*>(entry.other)->RemoveEntry(entry.index);
        else
        {
            UserNode* node = static_cast<UserNode*>(entry.other);
            node->m_List = nullptr;
            node->m_Position = -1;
        }
    }
    // Swapping with an empty vector releases the capacity, which clear() would keep.
    std::vector<UserListEntry>().swap(m_Entries);
}

void UserList::SendMessage(const MessageDescriptor& message)
{
    MessageHandler* handler = GetMessageHandler();
    int k = GetSize();
    while (k > 0)
    {
        // Looked up afresh each round, since a receiver may have changed the array. If five
        // entries shrink to two during the first call, k becomes min(2, 4) = 2.
        const UserListEntry& entry = m_Entries[static_cast<size_t>(k - 1)];
        Object* receiver = entry.index >= 0 ? static_cast<UserList*>(entry.other)->GetOwner()
                                            : static_cast<UserNode*>(entry.other)->GetOwner();
        if (handler && receiver && handler->HasMessageCallback(message.messageID, receiver->GetCachedClassID()))
        {
            MessagePayload payload;
            handler->HandleMessage(receiver, receiver->GetCachedClassID(), message.messageID, payload);
        }
        // Receivers may have shortened the list.
        k = std::min(GetSize(), k - 1);
    }
}

void UserNode::AttachTo(UserList& list)
{
    Detach();
    m_List = &list;
    m_Position = list.Append(this, -1);
}

void UserNode::Detach()
{
    if (!m_List)
        return;
    // RemoveEntry leaves the removed node's own fields alone, so they are reset here.
    m_List->RemoveEntry(m_Position);
    m_List = nullptr;
    m_Position = -1;
}
