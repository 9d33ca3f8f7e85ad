#pragma once
// Source instance id -> clone instance id for one cloning operation: a sorted array searched by binary
// search. Lives on the stack of the operation (or of the caller of the *WithoutAwake forms).
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Objects/Core/LabelledAllocator.h"
#include "Runtime/Objects/Serialize/GenerateIDFunctor.h"

class TempRemapTable
{
  public:
    typedef std::pair<int32_t, int32_t> Pair;
    typedef std::vector<Pair, LabelledAllocator<Pair, kMemTempAlloc>> Container;
    typedef Container::const_iterator const_iterator;

    void Reserve(size_t count) { m_Pairs.reserve(count); }
    // Keeps ascending order of source ids; a source id already present is ignored.
    void Insert(int32_t sourceID, int32_t cloneID);
    void Sort();
    // The pair of the source id, or end().
    const_iterator Find(int32_t sourceID) const;

    const_iterator begin() const { return m_Pairs.begin(); }
    const_iterator end() const { return m_Pairs.end(); }
    size_t size() const { return m_Pairs.size(); }
    bool empty() const { return m_Pairs.empty(); }

  private:
    Container m_Pairs;
};

// Redirects every reference to a source of the table to its clone; other references stay.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
  public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(&table) {}
    int GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags) override;

  private:
    const TempRemapTable* m_Table;
};
