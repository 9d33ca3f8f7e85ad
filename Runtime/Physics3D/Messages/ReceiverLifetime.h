#pragma once
// A count of the rigid bodies and colliders destroyed so far in the process (main thread). The contact
// dispatch keeps the receivers it found while recording and sends to them as long as the count has not
// moved since; once it moves, it finds them again by instance id.
#include <cstdint>

uint32_t GetDestroyedReceiverCount();
// Called by the destructors of Rigidbody and Collider.
void CountDestroyedReceiver();
