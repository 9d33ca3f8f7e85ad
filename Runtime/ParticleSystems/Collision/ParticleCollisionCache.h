#pragma once
// Collision planes found by world queries, keyed by a grid cell (four times as tall as wide) and the
// main axis direction of travel, so one traced plane serves every particle of that cell and face.
// Owned by one collision module and used by one job at a time; entries are never erased.
#include <cstddef>
#include <cstdint>

#include <sparsehash/dense_hash_map>

#include "Runtime/Foundation/Math/Vector3f.h"

struct ParticleCollisionCacheEntry
{
    uint64_t key;
    float plane[4];
    int32_t first;
    int32_t second;
};

class ParticleCollisionCache
{
  public:
    ParticleCollisionCache();

    // Stores or replaces the entry of the position's cell and the direction's face. A NaN or infinite
    // position, or one whose key is the table's empty key, is not stored: false.
    bool Insert(const Vector3f& position, const Vector3f& direction, const float plane[4], int32_t first,
                int32_t second, float cellSize);
    // False, with the outputs untouched, when nothing is stored for the cell and face.
    bool Lookup(const Vector3f& position, const Vector3f& direction, float plane[4], int32_t& first, int32_t& second,
                float cellSize) const;
    // Lookup of n positions and directions at once: entries[k] is the stored entry of the k-th, or
    // null. The entries stay valid until the next insert.
    void LookupBatch(const Vector3f* positions, const Vector3f* directions, size_t n, float cellSize,
                     const ParticleCollisionCacheEntry** entries) const;
    size_t Size() const { return m_Table.size(); }

    // Cells and faces, exposed for tests of the key.
    struct Cell
    {
        int32_t x, y, z;
    };
    static Cell CellOf(const Vector3f& position, float cellSize);
    static int FaceOf(const Vector3f& direction);
    static uint64_t KeyOf(const Cell& cell, int face);

    // The positions a batch keys at a time.
    static constexpr size_t kLookupBatch = 64;

  private:
    // The keys are hashes already: their low bits pick the bucket.
    struct KeyHash
    {
        size_t operator()(uint64_t key) const { return static_cast<size_t>(key); }
    };
    using Table = google::dense_hash_map<uint64_t, ParticleCollisionCacheEntry, KeyHash>;

    Table m_Table;
    uint64_t m_EmptyKey;
};
