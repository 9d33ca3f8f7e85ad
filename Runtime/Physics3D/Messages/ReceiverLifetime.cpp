/*
 * Holds one plain process-wide counter, which wraps to 0 past 4294967295.
 */
#include "Runtime/Physics3D/Messages/ReceiverLifetime.h"

namespace
{
uint32_t s_DestroyedReceivers = 0;
}

uint32_t GetDestroyedReceiverCount()
{
    return s_DestroyedReceivers;
}

void CountDestroyedReceiver()
{
    ++s_DestroyedReceivers;
}
