#pragma once
// Whole-object transfers: serialized state to and from byte buffers, copies between live objects,
// type trees of live objects, and the collection of everything an object references.
#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/Objects/Serialize/GenerateIDFunctor.h"

class Object;
class TypeTree;

// Writes the object's serialized state into `buffer` (replacing it, trimmed to the written length).
void WriteObjectToVector(Object& object, std::vector<uint8_t>& buffer, uint32_t flags = 0);
// Reads the object's serialized state from the whole buffer.
void ReadObjectFromVector(Object& object, const std::vector<uint8_t>& buffer, uint32_t flags = 0);
// Copies the serialized state of one live object into another of the same class (and, for
// script-defined layouts, the same type tree), then awakens the destination with mode 4.
void CopySerialized(Object& source, Object& destination);
// Resets `tree` and builds the object's type tree: the root "Base" typed with the class name.
void GenerateTypeTree(Object& object, TypeTree& tree, uint32_t flags = 0);

// Follows references whose meta flags hold kStrongPPtrMask, loading objects when needed; every
// object reached is inserted once and its own references are followed in turn.
class IDCollectorFunctor : public GenerateIDFunctor
{
  public:
    explicit IDCollectorFunctor(std::set<int>& ids) : m_IDs(ids) {}
    int GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags) override;

  private:
    std::set<int>& m_IDs;
};

// The object itself and everything reachable from it through strong references.
void CollectReferencedObjects(Object& object, std::set<int>& ids);
