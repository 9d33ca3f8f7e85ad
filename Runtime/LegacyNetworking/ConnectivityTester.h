#pragma once
// Tells how reachable this machine is, with the help of the connection tester service: either the
// kind of address translation in between (a NAT test, over the kit's NAT type detection) or whether
// the tester can connect back to this server's listen port (a public-address test). Results:
// -2 error, -1 running, 2 reachable or no NAT, 3 the tester could not reach the port, 4 asked while
// not a server, 5 port restricted, 6 symmetric, 7 full cone, 8 address restricted.
// Owned by the network manager, created on first use; it has a peer of its own. Main thread.
#include "Platform/NetKit/NatTypeDetectionClient.h"
#include "Platform/NetKit/NetAddress.h"

class NetPeer;
class NetworkManager;
struct InterfaceListSource;

class ConnectivityTester
{
  public:
    ConnectivityTester(NetworkManager& manager, const NetAddress& testerAddress, const InterfaceListSource& interfaces);
    ~ConnectivityTester();
    ConnectivityTester(const ConnectivityTester&) = delete;
    ConnectivityTester& operator=(const ConnectivityTester&) = delete;

    int RunTest(bool natTest);
    // Each frame: the status after the tester's answers.
    int Update();
    // A new tester address: the status is unknown again and the peer is shut down.
    void SetAddress(const NetAddress& address);
    const NetAddress& GetAddress() const { return m_Address; }
    // The manager's peer saw the tester connect to its listen port.
    void ReachedPublicAddress();

    int GetStatus() const { return m_Status; }
    int GetMode() const { return m_Mode; }

  private:
    void StartTest();
    void Finish(int status);

    NetworkManager& m_Manager;
    int m_Status = -1;
    int m_Mode = 0; // 0 idle, 1 NAT test running, 2 public-address test running
    NetPeer* m_Peer;
    NatTypeDetectionClient m_Detection;
    NetAddress m_Address;
    long m_StartTime = 0; // wall-clock seconds
    const InterfaceListSource& m_Interfaces;
};
