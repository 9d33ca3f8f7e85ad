#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Player/Utility/UserList.h"

namespace
{
class UserListTestAsset : public Object
{
    NORVO_DECLARE_OBJECT_CLASS(UserListTestAsset, 231, Object)

  public:
    explicit UserListTestAsset(MemLabel label) : Object(label) {}
    std::vector<int>* received = nullptr;
    // Run when the message arrives, before it is recorded.
    void (*onMessage)(UserListTestAsset* self) = nullptr;
    UserList* list = nullptr;
    int tag = 0;
};

MessageDescriptor s_UsersChanged("UserListTestUsersChanged", kMessageNoOptions, 0);

void Received(Object* receiver, int, MessagePayload&)
{
    UserListTestAsset* asset = static_cast<UserListTestAsset*>(receiver);
    if (asset->onMessage)
        asset->onMessage(asset);
    asset->received->push_back(asset->tag);
}
} // namespace

NORVO_IMPLEMENT_OBJECT_CLASS(UserListTestAsset)

namespace
{
class PlayerUserList : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.initializeCallbacks = false;
        hostOptions.managerContext = false;
        hostOptions.prepare = [&] { SetPersistentManagerHooks(PersistentManagerHooks()); };
        hostOptions.registerClasses = [&]
        {
            RegisterAllClasses();
            NORVO_REGISTER_CLASS(UserListTestAsset);
        };
        hostOptions.registerMessages = [&]
        { RegisterMessageHandler(UserListTestAsset::kClassID, s_UsersChanged, &Received, 0); };
        StartEngineHost(hostOptions);
    }
    void TearDown() override
    {
        m_Nodes.clear();
        m_Lists.clear();
        std::vector<Object*> remaining;
        Object::FindObjectsOfType(0, &remaining, false);
        DeleteObjectBatch(remaining);
        DestroyMessageHandler();
        Object::CleanupAllClasses();
        StopEngineHost();
    }

    UserListTestAsset* MakeAsset(int tag)
    {
        Object* object = Object::Produce(UserListTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        UserListTestAsset* asset = static_cast<UserListTestAsset*>(object);
        asset->received = &m_Received;
        asset->tag = tag;
        return asset;
    }
    UserList& MakeList(Object* owner)
    {
        m_Lists.emplace_back(new UserList(owner));
        return *m_Lists.back();
    }
    UserNode& MakeNode(Object* owner)
    {
        m_Nodes.emplace_back(new UserNode(owner));
        return *m_Nodes.back();
    }

    // Checks both directions of every entry of the list.
    static void ExpectLinksConsistent(const UserList& list)
    {
        for (int p = 0; p < list.GetSize(); ++p)
        {
            const UserListEntry& entry = list.GetEntry(p);
            if (entry.index >= 0)
            {
                const UserList* other = static_cast<const UserList*>(entry.other);
                ASSERT_LT(entry.index, other->GetSize());
                EXPECT_EQ(&list, other->GetEntry(entry.index).other) << p;
                EXPECT_EQ(p, other->GetEntry(entry.index).index) << p;
            }
            else
            {
                const UserNode* node = static_cast<const UserNode*>(entry.other);
                EXPECT_EQ(&list, node->GetList()) << p;
                EXPECT_EQ(p, node->GetPosition()) << p;
            }
        }
    }

    std::vector<int> m_Received;
    // Nodes before lists: destroyed first, they unlink from lists still alive.
    std::vector<std::unique_ptr<UserList>> m_Lists;
    std::vector<std::unique_ptr<UserNode>> m_Nodes;
};

TEST_F(PlayerUserList, AddUserLinksBothWays)
{
    UserList& a = MakeList(nullptr);
    UserList& b = MakeList(nullptr);
    UserList& c = MakeList(nullptr);
    a.AddUser(b);
    c.AddUser(a);
    ASSERT_EQ(2, a.GetSize());
    EXPECT_EQ(&b, a.GetEntry(0).other);
    EXPECT_EQ(0, a.GetEntry(0).index);
    EXPECT_EQ(&c, a.GetEntry(1).other);
    EXPECT_EQ(0, a.GetEntry(1).index);
    for (UserList* list : {&a, &b, &c})
        ExpectLinksConsistent(*list);
}

TEST_F(PlayerUserList, AttachingAnAttachedNodeMovesIt)
{
    UserList& first = MakeList(nullptr);
    UserList& second = MakeList(nullptr);
    UserNode& other = MakeNode(nullptr);
    UserNode& node = MakeNode(nullptr);
    other.AttachTo(second);
    node.AttachTo(first);
    node.AttachTo(second);
    EXPECT_EQ(0, first.GetSize());
    EXPECT_EQ(&second, node.GetList());
    EXPECT_EQ(1, node.GetPosition());
    ExpectLinksConsistent(second);
    node.Detach();
    EXPECT_EQ(nullptr, node.GetList());
    EXPECT_EQ(-1, node.GetPosition());
    EXPECT_EQ(1, second.GetSize());
    node.Detach(); // detached already: nothing happens
}

TEST_F(PlayerUserList, RemovingMovesTheLastEntryAndUpdatesItsFarEnd)
{
    UserList& list = MakeList(nullptr);
    UserList& linked = MakeList(nullptr);
    UserNode& n0 = MakeNode(nullptr);
    UserNode& n1 = MakeNode(nullptr);
    n0.AttachTo(list);
    n1.AttachTo(list);
    list.AddUser(linked);

    n0.Detach(); // removes entry 0 of three
    ASSERT_EQ(2, list.GetSize());
    EXPECT_EQ(&linked, list.GetEntry(0).other);
    EXPECT_EQ(0, linked.GetEntry(0).index);
    ExpectLinksConsistent(linked);
    ExpectLinksConsistent(list);

    n1.Detach(); // now the last one: only shortens
    EXPECT_EQ(1, list.GetSize());
    EXPECT_EQ(&linked, list.GetEntry(0).other);
    ExpectLinksConsistent(list);
}

TEST_F(PlayerUserList, ClearAndDestructionUnlinkEveryFarEnd)
{
    std::unique_ptr<UserList> list(new UserList(nullptr));
    UserList& a = MakeList(nullptr);
    UserList& b = MakeList(nullptr);
    UserNode& node = MakeNode(nullptr);
    a.AddUser(b);
    list->AddUser(a);
    node.AttachTo(*list);
    list->AddUser(b);
    list->Clear();
    EXPECT_EQ(0, list->GetSize());
    EXPECT_EQ(0, list->GetCapacity());
    EXPECT_EQ(nullptr, node.GetList());
    EXPECT_EQ(1, a.GetSize());
    EXPECT_EQ(1, b.GetSize());
    ExpectLinksConsistent(a);
    ExpectLinksConsistent(b);

    list->AddUser(a);
    node.AttachTo(*list);
    list.reset();
    EXPECT_EQ(nullptr, node.GetList());
    EXPECT_EQ(1, a.GetSize());
}

TEST_F(PlayerUserList, CapacityDoublesFromOne)
{
    UserList& list = MakeList(nullptr);
    std::vector<int> capacities;
    for (int i = 0; i < 5; ++i)
    {
        MakeNode(nullptr).AttachTo(list);
        capacities.push_back(list.GetCapacity());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 4, 4, 8}), capacities);
    list.Reserve(20);
    EXPECT_GE(list.GetCapacity(), 20);
}

TEST_F(PlayerUserList, SendMessageReachesEveryFarEndLastFirst)
{
    UserList& list = MakeList(MakeAsset(0));
    MakeNode(MakeAsset(1)).AttachTo(list);
    list.AddUser(MakeList(MakeAsset(2)));
    MakeNode(MakeAsset(3)).AttachTo(list);
    MakeNode(nullptr).AttachTo(list); // no owner: skipped
    list.SendMessage(s_UsersChanged);
    EXPECT_EQ((std::vector<int>{3, 2, 1}), m_Received);
}

TEST_F(PlayerUserList, SendMessageSurvivesReceiversRemovingEntries)
{
    UserList& list = MakeList(MakeAsset(0));
    UserListTestAsset* last = MakeAsset(3);
    MakeNode(MakeAsset(1)).AttachTo(list);
    MakeNode(MakeAsset(2)).AttachTo(list);
    MakeNode(last).AttachTo(list);
    last->list = &list;
    last->onMessage = [](UserListTestAsset* self)
    {
        self->list->RemoveEntry(2);
        self->list->RemoveEntry(1);
    };
    list.SendMessage(s_UsersChanged);
    // After the removals one entry is left, at position 0, and it is still reached once.
    EXPECT_EQ((std::vector<int>{3, 1}), m_Received);
}
} // namespace
