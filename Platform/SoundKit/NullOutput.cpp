/*
 * Paces the mixer by the steady clock: Open makes the first block due at once, and each successful
 * wait moves the deadline on by one block. An interrupt holds until the next Open.
 */
#include "Platform/SoundKit/NullOutput.h"

namespace SoundKit
{
Result NullOutput::Open(int, const OutputFormat& format, const PlatformRecord&)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Interrupted = false;
    // For example, 1024 frames at 48000 Hz last about 21.3 ms.
    m_BlockDuration = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(double(format.blockLength) / format.rate));
    m_NextBlock = std::chrono::steady_clock::now();
    return kOK;
}

bool NullOutput::WaitForBlock()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    // Deadlines on a grid, so a late wake-up does not drift the clock.
    m_Wake.wait_until(lock, m_NextBlock, [this] { return m_Interrupted; });
    if (m_Interrupted)
        return false;
    m_NextBlock += m_BlockDuration;
    return true;
}

void NullOutput::Interrupt()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Interrupted = true;
    m_Wake.notify_all();
}
} // namespace SoundKit
