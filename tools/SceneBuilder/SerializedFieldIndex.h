#pragma once
// Where each field of an object's written bytes lies, worked out once from the object's type tree: one
// entry a node, in transfer order, with its offset and size. Arrays whose elements all have one fixed
// size (numbers, vectors, references, raw bytes) keep one entry, their elements found by arithmetic.
//
//   SerializedFieldIndex index(tree, bytes);
//   FieldSpan span;
//   if (index.Find("definitions.2.name", span)) { splice bytes in span; index.Replaced(span, newSize); }
//
// Paths name fields from the object's root, dotted; a number names an element of the array a field
// holds ("definitions.2.name"), and "#" names the array itself (its count and elements). A path names
// the node a walk of the bytes in transfer order would reach first, exactly as a file reader lays them
// out; bytes that end early name nothing past their end.
// The tree and the bytes are the caller's and must outlive the index; after the caller changes the bytes
// of a span it says so through Replaced, which re-lays out that span alone when the rest cannot move.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TypeTree;

struct FieldSpan
{
    const TypeTree* node = nullptr;
    size_t offset = 0;
    size_t size = 0;
    // The node's entry; kNoEntry for a part of an element of a fixed-size array.
    size_t entry = 0;
    static constexpr size_t kNoEntry = ~size_t(0);
};

class SerializedFieldIndex
{
  public:
    SerializedFieldIndex(const TypeTree& root, const std::vector<uint8_t>& bytes);

    bool Find(const std::string& path, FieldSpan& span) const;
    // The bytes of span (found before the change) now take newSize bytes from the same offset.
    void Replaced(const FieldSpan& span, size_t newSize);
    // The array of field (its "#", found before the change) holds elements up to newCount, the new ones
    // appended after the old; field takes newSize bytes from the same offset.
    void Grown(const FieldSpan& field, const FieldSpan& array, int32_t newCount, size_t newSize);

  private:
    struct Entry
    {
        const TypeTree* node;
        size_t offset;
        size_t size;     // kIncomplete when the bytes end inside the node
        size_t extent;   // entries in the node's subtree, itself included
        int32_t count;   // an array's element count
        int64_t uniform; // an array's element size when every element has it (not indexed), else -1
    };
    static constexpr size_t kIncomplete = ~size_t(0);

    void Rebuild();
    bool IsWhole() const;
    // Moves what follows the changed entry by delta bytes and counts added entries in its owners.
    void Owners(size_t entry, int64_t delta, int64_t extentDelta);
    void Shift(size_t entry, size_t extent, int64_t delta, int64_t extentDelta);
    // Appends the node's subtree from position; false when the bytes end early (the entries made so far
    // stay, the unfinished ones marked kIncomplete).
    bool Add(const TypeTree& node, size_t& position, std::vector<Entry>& entries);
    // The node's size when it never depends on the data nor on where it starts; -1 otherwise.
    int64_t FixedSize(const TypeTree& node) const;

    bool FindChildren(size_t entry, size_t matched, bool atRoot, const std::string& path, FieldSpan& span) const;
    bool FindElement(size_t entry, size_t prefix, const std::string& path, FieldSpan& span) const;
    bool FindFixed(const TypeTree& node, size_t offset, size_t matched, const std::string& path, FieldSpan& span) const;

    const TypeTree& m_Root;
    const std::vector<uint8_t>& m_Bytes;
    std::vector<Entry> m_Entries;
    mutable std::unordered_map<const TypeTree*, int64_t> m_FixedSizes;
};
