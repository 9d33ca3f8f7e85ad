#pragma once
// A class registry with the player's classes, the network manager and the legacy animation classes, a
// time manager on a fake clock, a fake wall clock for the connect waits, two network managers (a server
// in slot 13 and a client) and the master-server interface (slot 14), whose script messages are
// recorded. Peers talk over 127.0.0.1 on ports the kit picks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class MasterServerInterface;
class NetworkManager;
class Object;

struct RecordedMessage
{
    Object* manager;
    std::string name;
    bool hasArgument;
    int argument;
    // The leaving player's record was marked disconnected when "OnPlayerDisconnected" came.
    bool leavingRecordMarked;
};

class NetworkManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs both managers' frames until the condition holds or timeoutMs pass; false on the time-out.
    bool Pump(const std::function<bool()>& condition, int timeoutMs = 5000);
    // The messages one manager told its scripts, in order.
    std::vector<RecordedMessage> MessagesOf(const Object* manager) const;
    bool Received(const Object* manager, const std::string& name, int argument) const;
    // Starts the server on a free port and answers the port.
    int StartServer(int connections = 4);
    // Starts the server and connects the client, until the server has it as player 1.
    void Join();
    // One send tick of both managers (the send rate is 15 a second), then what arrives.
    void Tick();

    static double s_Time;
    static long s_WallClock;
    MasterServerInterface* master = nullptr; // slot 14
    NetworkManager* server = nullptr;
    NetworkManager* client = nullptr;
};
