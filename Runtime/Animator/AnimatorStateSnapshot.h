#pragma once
// A recorded frame of an animator: the values of everything its evaluation carries from one step to the
// next (avatar root, feet and pivot, state machines, interrupted-transition snapshots, layer weights,
// parameters), copied out of the avatar memory tree into one byte block and back into a tree of the same
// shape. The block holds values only, no pointers, so it stays valid across rebuilds of the same
// controller; a block of another shape is refused.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kinemo
{
struct AvatarMemory;
}

// Replaces `bytes` with the snapshot of `memory`.
void WriteAnimatorStateSnapshot(const kinemo::AvatarMemory& memory, std::vector<uint8_t>& bytes);
// False, leaving the memory untouched, when `size` is not the snapshot size of this memory's shape.
bool ReadAnimatorStateSnapshot(const void* bytes, size_t size, kinemo::AvatarMemory& memory);
