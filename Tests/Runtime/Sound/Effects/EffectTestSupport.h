#pragma once
// Shared by the filter and zone tests: a component's serialized bytes and a read back into a new
// object, as a file would give them.
#include <cstdint>
#include <vector>

class Object;

// A component made on its own, on no game object, so its stream refers to none.
Object* ProduceLoose(int classID);
std::vector<uint8_t> WriteStream(Object& object);
// A new object of `classID` read from `bytes`, then checked and awoken as after a load.
Object* ReadStream(int classID, const std::vector<uint8_t>& bytes);
