/*
 * Lays a type tree over an object's bytes as a flat list in which an owner comes before its parts,
 * and answers path lookups from it. An entry's extent counts its whole subtree, so entry plus
 * extent is the next sibling. Add does the layout; Find walks down the list and turns to
 * arithmetic inside arrays of fixed-size elements. Replaced and Grown patch the list once the
 * caller has changed the bytes, since laying out reads array counts from them, and they fall back
 * to Rebuild when a patch might differ from a fresh layout.
 */
#include "tools/SceneBuilder/SerializedFieldIndex.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TypeTree.h"

namespace
{
size_t Align4(size_t position)
{
    return (position + 3) & ~size_t(3);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether path holds `name` at `at`, followed by its end or a dot.
bool HoldsSegment(const std::string& path, size_t at, const TypeTreeString& name)
{
    // The length test comes first so that compare never starts past the end of path, which would
    // throw. The test below keeps a field called "name" from answering for "names".
    if (path.size() < at + name.size() || path.compare(at, name.size(), name.c_str(), name.size()) != 0)
        return false;
    return path.size() == at + name.size() || path[at + name.size()] == '.';
}
} // namespace

SerializedFieldIndex::SerializedFieldIndex(const TypeTree& root, const std::vector<uint8_t>& bytes)
    : m_Root(root), m_Bytes(bytes)
{
    Rebuild();
}

void SerializedFieldIndex::Rebuild()
{
    // m_FixedSizes is kept: it depends on the tree alone, not on the bytes.
    m_Entries.clear();
    size_t position = 0;
    Add(m_Root, position, m_Entries);
}

// Results are remembered by node address, so the tree must stay unchanged while the index lives.
// Three 4-byte leaves give 12; if one part has no fixed size, the whole node has none.
int64_t SerializedFieldIndex::FixedSize(const TypeTree& node) const
{
    auto known = m_FixedSizes.find(&node);
    if (known != m_FixedSizes.end())
        return known->second;
    int64_t size = -1;
    // Padding depends on where a node starts: an aligned single byte takes 4 bytes at offset 4 but
    // only 2 at offset 6. So an aligned node counts as varying even when its data does not.
    if (node.m_IsArray || (node.m_MetaFlag & kAlignBytesFlag))
        size = -1;
    else if (node.m_Children.empty())
        size = node.m_ByteSize;
    else
    {
        size = 0;
        for (const TypeTree& child : node.m_Children)
        {
            const int64_t part = FixedSize(child);
            if (part < 0)
            {
                size = -1;
                break;
            }
            size += part;
        }
    }
    m_FixedSizes.emplace(&node, size);
    return size;
}

bool SerializedFieldIndex::Add(const TypeTree& node, size_t& position, std::vector<Entry>& entries)
{
    const size_t index = entries.size();
    const size_t start = position;
    // The entry starts out incomplete and gets its size only when all its parts are laid out. It
    // is reached by index from here on, because the pushes for its children may move the vector's
    // storage.
    entries.push_back(Entry{&node, position, kIncomplete, 1, 0, -1});
    auto stop = [&]()
    {
        entries[index].extent = entries.size() - index;
        return false;
    };
    if (node.m_IsArray)
    {
        if (position + 4 > m_Bytes.size() || node.m_Children.size() != 2)
            return stop();
        int32_t count = 0;
        std::memcpy(&count, &m_Bytes[position], 4);
        position += 4;
        // Stored before the elements are checked, so an array cut short still knows its count and
        // FindElement can reach the elements that did fit.
        entries[index].count = count;
        const TypeTree& element = node.m_Children.back();
        const int64_t fixed = FixedSize(element);
        if (fixed >= 0)
        {
            entries[index].uniform = fixed;
            // Multiplied in 64 bits; a zero or negative count lays out no elements. A count of 3
            // with 12-byte elements needs 36 bytes behind the count. The subtraction below cannot
            // wrap, as the 4 bytes of the count were checked first.
            const uint64_t total = count > 0 ? uint64_t(count) * uint64_t(fixed) : 0;
            if (total > m_Bytes.size() - position)
                return stop();
            position += static_cast<size_t>(total);
        }
        else
            for (int32_t i = 0; i < count; ++i)
                if (!Add(element, position, entries))
                    return stop();
    }
    else if (node.m_Children.empty())
    {
        if (node.m_ByteSize < 0 || position + static_cast<size_t>(node.m_ByteSize) > m_Bytes.size())
            return stop();
        position += static_cast<size_t>(node.m_ByteSize);
    }
    else
        for (const TypeTree& child : node.m_Children)
            if (!Add(child, position, entries))
                return stop();
    if (node.m_MetaFlag & kAlignBytesFlag)
        position = Align4(position);
    // A node whose padding runs past the end is still whole; what follows it is not.
    entries[index].size = position - start;
    entries[index].extent = entries.size() - index;
    // Alignment can carry position up to 3 bytes past the end. False then stops the owner before
    // it starts the next sibling out there.
    return position <= m_Bytes.size();
}

bool SerializedFieldIndex::Find(const std::string& path, FieldSpan& span) const
{
    span = FieldSpan();
    return !m_Entries.empty() && FindChildren(0, 0, true, path, span);
}

// `matched` characters of path name the node at `entry`; its children's names follow a dot, those of
// the root's children stand alone.
bool SerializedFieldIndex::FindChildren(size_t entry, size_t matched, bool atRoot, const std::string& path,
                                        FieldSpan& span) const
{
    // For "definitions.2.name" the root call matches 11 characters and descends; the array child
    // hands over to FindElement, which reads "2" and comes back here with 13 matched; "name" then
    // starts at 14 and ends at 18, the length of path, so its span is the answer.
    const size_t end = entry + m_Entries[entry].extent;
    for (size_t child = entry + 1; child < end; child += m_Entries[child].extent)
    {
        const Entry& found = m_Entries[child];
        const TypeTree& node = *found.node;
        const bool whole = found.size != kIncomplete;
        if (node.m_IsArray && !atRoot)
        {
            // The array is "#" under its owner, its elements are numbered under the owner itself.
            if (path.size() == matched + 2 && path.compare(matched, 2, ".#") == 0)
            {
                if (!whole)
                    return false;
                span = FieldSpan{&node, found.offset, found.size, child};
                return true;
            }
            if (FindElement(child, matched, path, span))
                return true;
            continue;
        }
        if (node.m_IsArray)
        {
            // An array straight under the root keeps its own name; its elements are numbered under
            // that name less its last two characters.
            const TypeTreeString& name = node.m_Name;
            if (path == name.c_str())
            {
                if (!whole)
                    return false;
                span = FieldSpan{&node, found.offset, found.size, child};
                return true;
            }
            // A seven-character name leaves a prefix of five, so path must have a dot at index 5
            // and the element's number after it.
            const size_t prefix = name.size() >= 2 ? name.size() - 2 : name.size();
            if (path.compare(0, prefix, name.c_str(), prefix) == 0 && FindElement(child, prefix, path, span))
                return true;
            continue;
        }
        const size_t at = atRoot ? 0 : matched + 1;
        if (!atRoot && (path.size() <= matched || path[matched] != '.'))
            return false;
        if (!HoldsSegment(path, at, node.m_Name))
            continue;
        const size_t length = at + node.m_Name.size();
        if (path.size() == length)
        {
            if (!whole)
                return false;
            span = FieldSpan{&node, found.offset, found.size, child};
            return true;
        }
        // A failed descent does not end the search: a later sibling with the same name may still
        // hold the rest of path.
        if (!node.m_Children.empty() && FindChildren(child, length, false, path, span))
            return true;
    }
    return false;
}

// `prefix` characters of path name the array's owner; the element's number follows a dot.
bool SerializedFieldIndex::FindElement(size_t entry, size_t prefix, const std::string& path, FieldSpan& span) const
{
    if (path.size() <= prefix + 1 || path[prefix] != '.')
        return false;
    size_t end = prefix + 1;
    while (end < path.size() && IsDigit(path[end]))
        ++end;
    const size_t digits = end - prefix - 1;
    // Elements are named by their number as written plainly: no sign, no leading zero.
    if (digits == 0 || digits > 10 || (digits > 1 && path[prefix + 1] == '0') ||
        (end < path.size() && path[end] != '.'))
        return false;
    // No more than ten digits get here, so stoll cannot overflow. The count then bounds the
    // number, and a negative count refuses every element.
    const int64_t number = std::stoll(path.substr(prefix + 1, digits));
    const Entry& array = m_Entries[entry];
    if (number >= array.count)
        return false;
    const TypeTree& element = array.node->m_Children.back();
    if (array.uniform >= 0)
    {
        // Elements start behind the 4-byte count: with the array at offset 20 and 12-byte
        // elements, element 2 lies at 20 + 4 + 24 = 48. The check against the end is still needed,
        // because the array itself may be incomplete.
        const size_t offset = array.offset + 4 + static_cast<size_t>(number) * static_cast<size_t>(array.uniform);
        if (offset + static_cast<size_t>(array.uniform) > m_Bytes.size())
            return false;
        if (end == path.size())
        {
            span = FieldSpan{&element, offset, static_cast<size_t>(array.uniform), FieldSpan::kNoEntry};
            return true;
        }
        return FindFixed(element, offset, end, path, span);
    }
    const size_t last = entry + array.extent;
    size_t at = entry + 1;
    for (int64_t i = 0; i < number && at < last; ++i)
        at += m_Entries[at].extent;
    // Elements of varying size are reached by stepping over whole subtrees, so the cost grows with
    // the number. The end of the array's entries comes early when the bytes stopped before that
    // element was laid out.
    if (at >= last)
        return false;
    const Entry& found = m_Entries[at];
    if (end == path.size())
    {
        if (found.size == kIncomplete)
            return false;
        span = FieldSpan{&element, found.offset, found.size, at};
        return true;
    }
    if (element.m_IsArray)
        return FindElement(at, end >= 2 ? end - 2 : end, path, span);
    return FindChildren(at, end, false, path, span);
}

// Inside an element of a fixed-size array: every part has its fixed size and no arrays.
bool SerializedFieldIndex::FindFixed(const TypeTree& node, size_t offset, size_t matched, const std::string& path,
                                     FieldSpan& span) const
{
    if (path.size() <= matched || path[matched] != '.')
        return false;
    for (const TypeTree& child : node.m_Children)
    {
        // An element counts as fixed only if all its parts do, so this size is never negative and
        // the offsets simply add up: the third of three 4-byte parts lies 8 bytes in. These parts
        // have no entries, hence kNoEntry in the span.
        const size_t size = static_cast<size_t>(FixedSize(child));
        if (HoldsSegment(path, matched + 1, child.m_Name))
        {
            const size_t length = matched + 1 + child.m_Name.size();
            if (path.size() == length)
            {
                if (offset + size > m_Bytes.size())
                    return false;
                span = FieldSpan{&child, offset, size, FieldSpan::kNoEntry};
                return true;
            }
            if (!child.m_Children.empty() && FindFixed(child, offset, length, path, span))
                return true;
        }
        offset += size;
    }
    return false;
}

bool SerializedFieldIndex::IsWhole() const
{
    // The root gets its size only after every part below it got one. Patching needs that, since
    // adding a delta to kIncomplete would produce something that looks like a real size.
    return !m_Entries.empty() && m_Entries.front().size != kIncomplete && m_Entries.front().extent == m_Entries.size();
}

void SerializedFieldIndex::Owners(size_t entry, int64_t delta, int64_t extentDelta)
{
    // Down from the root, each owner's child that holds the entry; their extents are the old ones.
    size_t owner = 0;
    // The entry itself is left alone: the caller has already given it its new size and extent. For
    // the root, entry 0, there is no owner and nothing happens.
    while (owner < entry)
    {
        size_t child = owner + 1;
        while (child + m_Entries[child].extent <= entry)
            child += m_Entries[child].extent;
        m_Entries[owner].extent = static_cast<size_t>(static_cast<int64_t>(m_Entries[owner].extent) + extentDelta);
        m_Entries[owner].size = static_cast<size_t>(static_cast<int64_t>(m_Entries[owner].size) + delta);
        owner = child;
    }
}

void SerializedFieldIndex::Shift(size_t entry, size_t extent, int64_t delta, int64_t extentDelta)
{
    Owners(entry, delta, extentDelta);
    if (delta == 0)
        return;
    // `extent` is that of the new subtree, as the entries were swapped before this call. Only
    // offsets are absolute; the extents of later entries count their own subtrees and stay right.
    for (size_t i = entry + extent; i < m_Entries.size(); ++i)
        m_Entries[i].offset = static_cast<size_t>(static_cast<int64_t>(m_Entries[i].offset) + delta);
}

void SerializedFieldIndex::Replaced(const FieldSpan& span, size_t newSize)
{
    // A part inside a fixed-size element has no entry to patch. If its size is unchanged nothing
    // has moved, and the list can stay as it is.
    if (span.entry == FieldSpan::kNoEntry || span.entry >= m_Entries.size() || !IsWhole())
    {
        if (newSize != span.size || !IsWhole())
            Rebuild();
        return;
    }
    const Entry old = m_Entries[span.entry];
    const int64_t delta = static_cast<int64_t>(newSize) - static_cast<int64_t>(old.size);
    // New values cannot move anything inside a node of fixed size. Other nodes go on even when
    // delta is 0: two texts inside may have traded lengths, which moves the boundary between them.
    if (delta == 0 && FixedSize(*old.node) >= 0)
        return;
    // What follows moves by whole words only when the change is a multiple of four: then its padding
    // stays as it was and the node alone is laid out again.
    std::vector<Entry> laid;
    // The node is laid out into a separate list, so m_Entries is untouched until the result agrees
    // with newSize. A padded text of 5 characters takes 4 + 5 + 3 = 12 bytes and one of 9 takes
    // 16: delta is 4 and the patch goes ahead.
    size_t position = old.offset;
    if (delta % 4 != 0 || !Add(*old.node, position, laid) || laid.front().size != newSize)
    {
        Rebuild();
        return;
    }
    const auto from = m_Entries.begin() + static_cast<std::ptrdiff_t>(span.entry);
    m_Entries.erase(from, from + static_cast<std::ptrdiff_t>(old.extent));
    m_Entries.insert(m_Entries.begin() + static_cast<std::ptrdiff_t>(span.entry), laid.begin(), laid.end());
    Shift(span.entry, laid.size(), delta, static_cast<int64_t>(laid.size()) - static_cast<int64_t>(old.extent));
}

void SerializedFieldIndex::Grown(const FieldSpan& field, const FieldSpan& array, int32_t newCount, size_t newSize)
{
    const int64_t delta = static_cast<int64_t>(newSize) - static_cast<int64_t>(field.size);
    // The common shape: the array the field's last part, ending where its last element does; anything
    // else is laid out again whole.
    const bool known = IsWhole() && field.entry != FieldSpan::kNoEntry && array.entry != FieldSpan::kNoEntry &&
                       array.entry < m_Entries.size() && array.node->m_Father == field.node &&
                       array.entry + m_Entries[array.entry].extent == field.entry + m_Entries[field.entry].extent;
    if (!known || delta % 4 != 0)
    {
        Rebuild();
        return;
    }
    Entry& entry = m_Entries[array.entry];
    const TypeTree& element = entry.node->m_Children.back();
    const size_t oldCount = static_cast<size_t>(std::max(entry.count, 0));
    // `end` becomes the place where the old elements stop, before any padding of the array itself.
    // An array without elements stops right behind its count.
    size_t end = entry.offset + 4;
    if (entry.uniform >= 0)
        end += oldCount * static_cast<size_t>(entry.uniform);
    else if (!(entry.node->m_MetaFlag & kAlignBytesFlag))
        end = entry.offset + entry.size;
    else if (entry.extent > 1)
    {
        size_t last = array.entry + 1;
        for (size_t i = 1; i < oldCount; ++i)
            last += m_Entries[last].extent;
        end = m_Entries[last].offset + m_Entries[last].size;
    }
    std::vector<Entry> added;
    size_t position = end;
    // Padding behind the old elements rules out growing in place. In an aligned array at offset 0,
    // five 1-byte elements end at 9 while the array ends at 12, so it is rebuilt; eight end at 12
    // and the patch can go on.
    bool laid = end == entry.offset + entry.size;
    if (entry.uniform >= 0)
        position += (static_cast<size_t>(newCount) - oldCount) * static_cast<size_t>(entry.uniform);
    else
        for (size_t i = oldCount; laid && i < static_cast<size_t>(newCount); ++i)
            laid = Add(element, position, added);
    if (entry.node->m_MetaFlag & kAlignBytesFlag)
        position = Align4(position);
    size_t fieldEnd = position;
    if (field.node->m_MetaFlag & kAlignBytesFlag)
        fieldEnd = Align4(fieldEnd);
    // The end worked out here must be the one the caller's newSize gives. Any difference means the
    // bytes are laid out in another way than assumed, and nothing in m_Entries has been changed
    // yet.
    if (!laid || fieldEnd != field.offset + newSize || fieldEnd > m_Bytes.size())
    {
        Rebuild();
        return;
    }
    // Taken before the extent grows: the new entries belong right behind the array's old subtree.
    // The insert below may move the storage, so `entry` must not be used after it.
    const size_t at = array.entry + entry.extent;
    entry.count = newCount;
    entry.size = position - entry.offset;
    entry.extent += added.size();
    m_Entries.insert(m_Entries.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    // The array's owners: the field and what holds it.
    Owners(array.entry, delta, static_cast<int64_t>(added.size()));
    // The added entries already carry their final offsets, so the move starts behind them.
    if (delta != 0)
        for (size_t i = at + added.size(); i < m_Entries.size(); ++i)
            m_Entries[i].offset = static_cast<size_t>(static_cast<int64_t>(m_Entries[i].offset) + delta);
}
