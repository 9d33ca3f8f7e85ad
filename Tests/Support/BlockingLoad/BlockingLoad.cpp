// A library whose loading never ends: its constructor writes a byte to the descriptor named by
// NORVO_BLOCKING_LOAD_READY_FD, then waits for ever, and the thread that loads it holds the loader's
// lock all that time.
#include <cstdlib>
#include <unistd.h>

namespace
{
__attribute__((constructor)) void WaitForEver()
{
    if (const char* ready = std::getenv("NORVO_BLOCKING_LOAD_READY_FD"))
    {
        const char byte = 1;
        (void)!write(std::atoi(ready), &byte, 1);
    }
    for (;;)
        pause();
}
} // namespace
