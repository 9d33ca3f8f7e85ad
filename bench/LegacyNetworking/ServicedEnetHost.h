#pragma once
// An ENet host serviced by a thread of its own, written plainly on ENet for the state-tick bench's floor, as a
// peer that keeps its host off the main thread runs it. The main thread makes the packets and hands them over;
// the thread gives each to every client of the host and services it. The hand-over is the cheapest correct one
// the bench could write: the packets are appended to the host's list under a lock taken once a hand-over, and
// the thread's wake-up counter is written only when the thread sleeps; the thread takes the list whole. It
// sleeps in the kernel until a datagram arrives, it is woken or ENet's next timer (a resend or a ping) is due;
// after a pass that sent, it reads the acknowledgements that come in the next millisecond together. What a pass
// received is handed to the main thread the same way at the end of the pass, the messages' bytes copied one
// after another, each behind its length, and the packets destroyed on the thread that received them.
//
// The object owns its thread, started by the constructor and joined by the destructor; the host, created and
// connected by the caller before, stays the caller's and is touched by nothing else while the object lives.
#include <enet/enet.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class ServicedEnetHost
{
  public:
    // clients: the host's connected peers to which every handed packet goes (none for a client host).
    ServicedEnetHost(ENetHost* host, std::vector<ENetPeer*> clients);
    ~ServicedEnetHost();
    ServicedEnetHost(const ServicedEnetHost&) = delete;
    ServicedEnetHost& operator=(const ServicedEnetHost&) = delete;

    // From the main thread: the packets, made there and given to no peer yet, go to every client; the list is
    // left empty.
    void HandOver(std::vector<ENetPacket*>& packets);
    // From the main thread: what was received since the last call, each message as its length (32 bits, in this
    // machine's order) and its bytes; swapped with the given bytes, which the caller has emptied, so that both
    // keep their room.
    void TakeReceived(std::vector<uint8_t>& messages);
    // The thread's CPU clock.
    clockid_t CpuClock() const { return m_Clock; }

  private:
    void Serve();
    void Wake();
    // How long the thread may sleep until ENet next acts unasked.
    int NextTimerMs() const;

    ENetHost* m_Host;
    std::vector<ENetPeer*> m_Clients;
    int m_WakeFd;
    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_Sleeping{false};
    std::atomic<bool> m_Queued{false};
    std::mutex m_OutgoingLock;
    std::vector<ENetPacket*> m_Outgoing;
    std::vector<ENetPacket*> m_Handing;
    std::mutex m_ReceivedLock;
    std::vector<uint8_t> m_Received;
    std::vector<uint8_t> m_Receiving;
    clockid_t m_Clock = CLOCK_THREAD_CPUTIME_ID;
    std::thread m_Thread;
};
