#pragma once
// The local player (authentication, name, id, age) and loading friends and other players with their
// photos. Requests come from the main thread; every managed call is made there too.
#include <string>
#include <vector>

#include "Platform/GameKit/GameKitTypes.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterContext.h"

class GameCenterPlayers
{
  public:
    explicit GameCenterPlayers(const GameCenterContext& context) : m_Context(context) {}

    bool Available() const;
    void Authenticate();
    bool Authenticated() const;
    std::string UserName() const;
    std::string UserID() const;
    bool Underage() const;
    void LoadFriends();
    void LoadUsers(const std::vector<std::string>& ids);

  private:
    // condition 1: the friends list; 0: other players.
    void LoadUsers(const std::vector<std::string>& ids, int condition);
    void ProcessUsers(const std::vector<GKPlayerInfo>& players, int condition);
    void TriggerCallback(int condition);

    GameCenterContext m_Context;
};
