#include "Runtime/PlatformIOS/GameCenter/GameCenterPlayers.h"

#include <memory>

#include "Platform/GameKit/LocalGameCenter.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterManagedCalls.h"
#include "Runtime/PlatformIOS/GameCenter/PendingGameCenterCallbacks.h"

namespace
{
const int kFriends = 1;

const char* ClearName(int condition)
{
    return condition == kFriends ? "ClearFriends" : "ClearUsers";
}
const char* RecordName(int condition)
{
    return condition == kFriends ? "SetFriends" : "SetUser";
}
const char* ImageName(int condition)
{
    return condition == kFriends ? "SetFriendImage" : "SetUserImage";
}

GameCenterImage PhotoImage(bool hasPhoto)
{
    GameCenterImage image;
    image.placeholder = !hasPhoto;
    return image;
}
} // namespace

bool GameCenterPlayers::Available() const
{
    return m_Context.gameKit != nullptr && m_Context.gameKit->IsAvailable();
}

void GameCenterPlayers::Authenticate()
{
    if (!Available())
    {
        m_Context.managed->Call("AuthenticateCallbackWrapper", 0);
        return;
    }
    if (m_Context.gameKit->IsAuthenticated())
    {
        m_Context.managed->Call("AuthenticateCallbackWrapper", 1);
        return;
    }
    GameCenterContext context = m_Context;
    context.gameKit->Authenticate(
        [context](bool)
        {
            if (!context.gameKit->IsAuthenticated())
            {
                context.queue->QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
                return;
            }
            // The answer waits for the player's photo, as the sign-in sheet does.
            context.gameKit->LoadPhoto(context.gameKit->LocalPlayerID(), [context](bool, bool)
                                       { context.queue->QueueGameCenterCallback("AuthenticateCallbackWrapper", 1); });
        });
}

bool GameCenterPlayers::Authenticated() const
{
    return Available() && m_Context.gameKit->IsAuthenticated();
}

std::string GameCenterPlayers::UserName() const
{
    return Available() ? m_Context.gameKit->LocalAlias() : std::string();
}

std::string GameCenterPlayers::UserID() const
{
    return Available() ? m_Context.gameKit->LocalPlayerID() : std::string();
}

bool GameCenterPlayers::Underage() const
{
    return Available() && m_Context.gameKit->IsUnderage();
}

void GameCenterPlayers::LoadFriends()
{
    if (!Authenticated())
    {
        // The managed platform ends a friends load only through its trigger.
        m_Context.queue->QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 0);
        return;
    }
    GameCenterPlayers self = *this;
    m_Context.gameKit->LoadFriends([self](std::vector<std::string> ids, bool) mutable
                                   { self.LoadUsers(ids, kFriends); });
}

void GameCenterPlayers::LoadUsers(const std::vector<std::string>& ids)
{
    LoadUsers(ids, 0);
}

void GameCenterPlayers::LoadUsers(const std::vector<std::string>& ids, int condition)
{
    if (ids.empty() || !Available())
    {
        TriggerCallback(condition);
        return;
    }
    GameCenterPlayers self = *this;
    m_Context.gameKit->LoadPlayers(ids,
                                   [self, condition](std::vector<GKPlayerInfo> players, bool error) mutable
                                   {
                                       if (error || players.empty())
                                           self.TriggerCallback(condition);
                                       else
                                           self.ProcessUsers(players, condition);
                                   });
}

void GameCenterPlayers::ProcessUsers(const std::vector<GKPlayerInfo>& players, int condition)
{
    GameCenterContext context = m_Context;
    context.queue->HandOver(
        [context, players, condition]
        {
            context.managed->Call(ClearName(condition), static_cast<int32_t>(players.size()));
            for (size_t i = 0; i < players.size(); ++i)
                context.managed->CallWithUser(RecordName(condition), players[i], static_cast<int32_t>(i));
        });

    // Each load counts its own photos, so a friends load and a users load running side by side each
    // finish exactly once. The count is only touched by handed-over work, on the main thread.
    auto finished = std::make_shared<size_t>(0);
    size_t total = players.size();
    GameCenterPlayers self = *this;
    for (size_t i = 0; i < players.size(); ++i)
    {
        context.gameKit->LoadPhoto(players[i].playerID,
                                   [self, context, finished, total, i, condition](bool hasPhoto, bool) mutable
                                   {
                                       context.queue->HandOver(
                                           [self, context, finished, total, i, condition, hasPhoto]() mutable
                                           {
                                               context.managed->CallWithImage(
                                                   ImageName(condition), PhotoImage(hasPhoto), static_cast<int32_t>(i));
                                               if (++*finished == total)
                                                   self.TriggerCallback(condition);
                                           });
                                   });
    }
}

void GameCenterPlayers::TriggerCallback(int condition)
{
    if (condition == kFriends)
        m_Context.queue->QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
    else
        m_Context.queue->QueueGameCenterCallbackNoArgument("TriggerUsersCallbackWrapper");
}
