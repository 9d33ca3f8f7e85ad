#pragma once
// A UDP relay on loopback between one client and a server port, for the peer tests that need a worse
// network than loopback: the client connects to the relay's port, and every datagram either way passes
// through the relay's rule, which may drop it or hold it for some milliseconds (datagrams held for
// different times overtake each other). The relay's thread runs from construction to destruction.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class UdpRelay
{
  public:
    // What becomes of one datagram: dropped, or sent on after delayMs.
    struct Fate
    {
        bool drop = false;
        int delayMs = 0;
    };
    // toServer: the datagram goes from the client to the server. Called on the relay's thread.
    using Rule = std::function<Fate(bool toServer, const std::vector<uint8_t>& datagram)>;

    explicit UdpRelay(uint16_t serverPort);
    ~UdpRelay();
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    uint16_t GetPort() const { return m_Port; }
    // Replaces the rule; without one every datagram passes at once.
    void SetRule(Rule rule);

  private:
    struct Held
    {
        uint64_t dueMs;
        bool toServer;
        std::vector<uint8_t> bytes;
    };
    void Run();

    int m_Socket = -1;
    uint16_t m_Port = 0;
    uint16_t m_ServerPort = 0;
    uint16_t m_ClientPort = 0; // learnt from the client's first datagram
    std::mutex m_RuleLock;
    Rule m_Rule;
    std::vector<Held> m_Held;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};
