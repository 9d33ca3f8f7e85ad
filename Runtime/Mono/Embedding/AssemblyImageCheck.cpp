/*
 * Decides whether a byte buffer is a .NET assembly whose headers, metadata tables, signatures,
 * method code and field data hold together. ImageChecker runs its stages in a fixed order, each
 * reading through offsets and counts that earlier ones have proved: headers lead to the metadata,
 * streams to the heaps, the table header to row counts and column widths. CheckRows then tests
 * every cell and gathers the columns that the last three stages need. Those stages use the
 * gathered row numbers and blob indexes without testing them again, so a stage must not move ahead
 * of its source. The first failure ends the check and gives the reason.
 */
#include "Runtime/Mono/Embedding/AssemblyImageCheck.h"

#include "Runtime/Mono/Embedding/AssemblyImageLayout.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A token has 24 bits for its row, so a table with more could not be addressed. The limit also
// keeps rows + 1 from wrapping in CheckValue.
const uint32_t kMaxRows = 0xFFFFFF;

// The kind of a column decides both its width, in ColumnSize, and the test of its values, in
// CheckValue. kEnd closes each row of the schema.
enum ColumnKind : uint8_t
{
    kFixed2,
    kFixed4,
    kString,
    kGuid,
    kBlob,
    kIndex,     // row of the target table, never null
    kList,      // first row of a run in the target table: 1 to rows + 1, never decreasing
    kCoded,     // coded reference of the target kind, never null
    kNullCoded, // coded reference or 0
    kEnd,
};

struct Column
{
    ColumnKind kind;
    // A table number for kIndex and kList, a CodedKind for the two coded kinds, and unused for the
    // others.
    uint8_t target;
};

// These values index kCodedTables, so both lists must keep the same order.
enum CodedKind : uint8_t
{
    kTypeDefOrRef,
    kHasConstant,
    kHasCustomAttribute,
    kHasFieldMarshal,
    kHasDeclSecurity,
    kMemberRefParent,
    kHasSemantics,
    kMethodDefOrRef,
    kMemberForwarded,
    kImplementation,
    kCustomAttributeType,
    kResolutionScope,
    kTypeOrMethodDef,
    kCodedKindCount,
};

// A coded value holds a tag in its low bits and a row above it. For kTypeDefOrRef with 2 bits,
// 0x0D is tag 1, table 0x01, row 3. The unlisted entries of tables are zero, which would read as
// table 0x00, so a tag must be compared with count before it is used.
struct CodedTables
{
    int bits;
    int count;
    int tables[22]; // -1: a tag that names no table
};

const CodedTables kCodedTables[kCodedKindCount] = {
    {2, 3, {0x02, 0x01, 0x1B}},
    {2, 3, {0x04, 0x08, 0x17}},
    {5, 22, {0x06, 0x04, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x00, 0x0E, 0x17, 0x14,
             0x11, 0x1A, 0x1B, 0x20, 0x23, 0x26, 0x27, 0x28, 0x2A, 0x2C, 0x2B}},
    {1, 2, {0x04, 0x08}},
    {2, 3, {0x02, 0x06, 0x20}},
    {3, 5, {0x02, 0x01, 0x1A, 0x06, 0x1B}},
    {1, 2, {0x14, 0x17}},
    {1, 2, {0x06, 0x0A}},
    {1, 2, {0x04, 0x06}},
    {2, 3, {0x26, 0x23, 0x27}},
    {3, 5, {-1, -1, 0x06, 0x0A, -1}},
    {2, 4, {0x00, 0x1A, 0x23, 0x01}},
    {1, 2, {0x02, 0x06}},
};

// Shorthands for the schema below.
constexpr Column F2{kFixed2, 0}, F4{kFixed4, 0}, Str{kString, 0}, Guid{kGuid, 0}, Blob{kBlob, 0}, End{kEnd, 0};
constexpr Column Idx(uint8_t table)
{
    return {kIndex, table};
}
constexpr Column List(uint8_t table)
{
    return {kList, table};
}
constexpr Column Coded(uint8_t kind)
{
    return {kCoded, kind};
}
constexpr Column NullCoded(uint8_t kind)
{
    return {kNullCoded, kind};
}

// One row layout per table, in table order.
const Column kSchema[kAssemblyTableCount][10] = {
    /* 00 Module */ {F2, Str, Guid, Guid, Guid, End},
    /* 01 TypeRef */ {NullCoded(kResolutionScope), Str, Str, End},
    /* 02 TypeDef */ {F4, Str, Str, NullCoded(kTypeDefOrRef), List(0x04), List(0x06), End},
    /* 03 FieldPtr */ {Idx(0x04), End},
    /* 04 Field */ {F2, Str, Blob, End},
    /* 05 MethodPtr */ {Idx(0x06), End},
    /* 06 MethodDef */ {F4, F2, F2, Str, Blob, List(0x08), End},
    /* 07 ParamPtr */ {Idx(0x08), End},
    /* 08 Param */ {F2, F2, Str, End},
    /* 09 InterfaceImpl */ {Idx(0x02), Coded(kTypeDefOrRef), End},
    /* 0A MemberRef */ {Coded(kMemberRefParent), Str, Blob, End},
    /* 0B Constant */ {F2, Coded(kHasConstant), Blob, End},
    /* 0C CustomAttribute */ {Coded(kHasCustomAttribute), Coded(kCustomAttributeType), Blob, End},
    /* 0D FieldMarshal */ {Coded(kHasFieldMarshal), Blob, End},
    /* 0E DeclSecurity */ {F2, Coded(kHasDeclSecurity), Blob, End},
    /* 0F ClassLayout */ {F2, F4, Idx(0x02), End},
    /* 10 FieldLayout */ {F4, Idx(0x04), End},
    /* 11 StandAloneSig */ {Blob, End},
    /* 12 EventMap */ {Idx(0x02), List(0x14), End},
    /* 13 EventPtr */ {Idx(0x14), End},
    /* 14 Event */ {F2, Str, NullCoded(kTypeDefOrRef), End},
    /* 15 PropertyMap */ {Idx(0x02), List(0x17), End},
    /* 16 PropertyPtr */ {Idx(0x17), End},
    /* 17 Property */ {F2, Str, Blob, End},
    /* 18 MethodSemantics */ {F2, Idx(0x06), Coded(kHasSemantics), End},
    /* 19 MethodImpl */ {Idx(0x02), Coded(kMethodDefOrRef), Coded(kMethodDefOrRef), End},
    /* 1A ModuleRef */ {Str, End},
    /* 1B TypeSpec */ {Blob, End},
    /* 1C ImplMap */ {F2, Coded(kMemberForwarded), Str, Idx(0x1A), End},
    /* 1D FieldRVA */ {F4, Idx(0x04), End},
    /* 1E EncLog */ {F4, F4, End},
    /* 1F EncMap */ {F4, End},
    /* 20 Assembly */ {F4, F2, F2, F2, F2, F4, Blob, Str, Str, End},
    /* 21 AssemblyProcessor */ {F4, End},
    /* 22 AssemblyOS */ {F4, F4, F4, End},
    /* 23 AssemblyRef */ {F2, F2, F2, F2, F4, Blob, Str, Str, Blob, End},
    /* 24 AssemblyRefProcessor */ {F4, Idx(0x23), End},
    /* 25 AssemblyRefOS */ {F4, F4, F4, Idx(0x23), End},
    /* 26 File */ {F4, Str, Blob, End},
    /* 27 ExportedType */ {F4, F4, Str, Str, NullCoded(kImplementation), End},
    /* 28 ManifestResource */ {F4, F4, Str, NullCoded(kImplementation), End},
    /* 29 NestedClass */ {Idx(0x02), Idx(0x02), End},
    /* 2A GenericParam */ {F2, F2, Coded(kTypeOrMethodDef), Str, End},
    /* 2B MethodSpec */ {Coded(kMethodDefOrRef), Blob, End},
    /* 2C GenericParamConstraint */ {Idx(0x2A), Coded(kTypeDefOrRef), End},
};

class ImageChecker
{
  public:
    // The buffer is borrowed, not copied, and must outlive the checker.
    ImageChecker(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) { m_Layout.data = data; }

    bool Check(std::string& reason)
    {
        // The && chain stops at the first failing stage, which protects the later ones from
        // reading through values that were not proved.
        const bool ok = CheckHeaders() && CheckStreams() && CheckTableHeader() && CheckRows() && CheckSignatures() &&
                        CheckMethodBodies() && CheckFieldData();
        reason = m_Reason;
        return ok;
    }

  private:
    bool Fail(const char* reason)
    {
        // Only the pointer is kept, so the text must be a literal or live in the checker, as
        // m_ReasonText does.
        m_Reason = reason;
        return false;
    }

    // The subtraction avoids a sum that could wrap: with 100 bytes, offset 90 and count 20, it
    // compares 20 with 10 and refuses.
    bool Has(uint64_t offset, uint64_t count) const { return offset <= m_Size && count <= m_Size - offset; }
    // The two readers take little-endian values at any alignment and test nothing; the range must
    // have been proved before.
    uint32_t Read16(uint64_t at) const { return m_Data[at] | (m_Data[at + 1] << 8); }
    uint32_t Read32(uint64_t at) const
    {
        return static_cast<uint32_t>(m_Data[at]) | (static_cast<uint32_t>(m_Data[at + 1]) << 8) |
               (static_cast<uint32_t>(m_Data[at + 2]) << 16) | (static_cast<uint32_t>(m_Data[at + 3]) << 24);
    }

    // The file offset of `count` bytes at a virtual address, as the runtime maps it: inside one
    // section's raw data.
    bool MapAddress(uint32_t rva, uint64_t count, uint64_t& offset) const
    {
        for (uint32_t i = 0; i < m_SectionCount; ++i)
        {
            const uint64_t header = m_SectionTable + i * 40ull;
            const uint32_t address = Read32(header + 12);
            const uint32_t rawSize = Read32(header + 16);
            const uint32_t rawOffset = Read32(header + 20);
            // Addresses past a section's raw data have no bytes in the file, so they match no
            // section here. With address 0x2000, raw size 0x600 and raw offset 0x200, rva 0x2050
            // maps to 0x250.
            if (rva < address || rva - address >= rawSize)
                continue;
            const uint64_t inside = rva - address;
            // The first section that holds the address decides: a range that runs over its end
            // fails even if the next section follows directly. The offset is written only on
            // success.
            if (count > rawSize - inside || !Has(rawOffset + inside, count))
                return false;
            offset = rawOffset + inside;
            return true;
        }
        return false;
    }

    bool CheckHeaders()
    {
        if (!Has(0, 0x40) || m_Data[0] != 'M' || m_Data[1] != 'Z')
            return Fail("not a PE file");
        const uint32_t pe = Read32(0x3C);
        if (!Has(pe, 24) || std::memcmp(m_Data + pe, "PE\0\0", 4) != 0)
            return Fail("bad PE signature");
        m_SectionCount = Read16(pe + 6);
        const uint32_t optionalSize = Read16(pe + 20);
        const uint64_t optional = pe + 24ull;
        if (!Has(optional, optionalSize) || optionalSize < 2)
            return Fail("bad optional header");
        const uint32_t magic = Read16(optional);
        // The directories start at 96 in the 32-bit form of the header and at 112 in the 64-bit
        // one. Their count stands in the four bytes just before them.
        const uint64_t directories = optional + (magic == 0x10B ? 96 : 112);
        // The size test must come before the count is read. Fifteen entries are needed because the
        // CLI header is the one with index 14.
        if ((magic != 0x10B && magic != 0x20B) || directories + 15 * 8 > optional + optionalSize ||
            Read32(directories - 4) < 15)
            return Fail("bad optional header");
        m_SectionTable = optional + optionalSize;
        if (m_SectionCount == 0 || m_SectionCount > 96 || !Has(m_SectionTable, m_SectionCount * 40ull))
            return Fail("bad section table");
        // A cut-off file loses the end of its last section.
        for (uint32_t i = 0; i < m_SectionCount; ++i)
            if (!Has(Read32(m_SectionTable + i * 40ull + 20), Read32(m_SectionTable + i * 40ull + 16)))
                return Fail("section outside the file");

        uint64_t cli = 0;
        // The directory entry holds an address and a size. Both the stated size and the mapped
        // range must cover the 72 bytes of the header, from which the metadata's address and size
        // are read next.
        if (Read32(directories + 14 * 8 + 4) < 72 || !MapAddress(Read32(directories + 14 * 8), 72, cli))
            return Fail("bad CLI header");
        if (!MapAddress(Read32(cli + 8), Read32(cli + 12), m_Metadata.offset))
            return Fail("metadata outside the file");
        m_Metadata.size = Read32(cli + 12);
        return true;
    }

    bool CheckStreams()
    {
        const uint64_t root = m_Metadata.offset;
        const uint64_t end = root + m_Metadata.size;
        if (m_Metadata.size < 20 || Read32(root) != 0x424A5342)
            return Fail("bad metadata signature");
        const uint32_t versionLength = Read32(root + 12);
        // The sum is done in 64 bits, so a huge version length cannot wrap round before it is
        // refused.
        uint64_t at = root + 16 + versionLength;
        if (versionLength > 255 || at + 4 > end)
            return Fail("bad metadata version");
        const uint32_t streamCount = Read16(at + 2);
        at += 4;
        for (uint32_t i = 0; i < streamCount; ++i)
        {
            if (at + 8 > end)
                return Fail("stream headers outside the metadata");
            const uint32_t offset = Read32(at);
            const uint32_t size = Read32(at + 4);
            at += 8;
            const uint64_t nameStart = at;
            // The name ends at a zero byte. The search stops at the metadata's end or after 32
            // characters, and a name without its zero by then is refused.
            while (at < end && at - nameStart < 32 && m_Data[at] != 0)
                ++at;
            if (at >= end || m_Data[at] != 0)
                return Fail("bad stream name");
            const std::string name(reinterpret_cast<const char*>(m_Data + nameStart), at - nameStart);
            // The name and its zero are padded to a multiple of four: "#~" takes (2 + 4) & ~3 = 4
            // bytes and "#Strings" takes 12. If this passes the end, the next turn's range test or
            // the stream count stops the reading.
            at = nameStart + ((at - nameStart + 4) & ~3ull);
            if (offset > m_Metadata.size || size > m_Metadata.size - offset)
                return Fail("stream outside the metadata");
            AssemblyHeap* stream = name == "#~"         ? &m_Tables
                                   : name == "#Strings" ? &m_Strings
                                   : name == "#Blob"    ? &m_Layout.blob
                                   : name == "#GUID"    ? &m_Guid
                                   : name == "#US"      ? &m_Layout.userStrings
                                                        : nullptr;
            if (name == "#-")
                return Fail("uncompressed metadata tables are not supported");
            // A stream with another name is passed over, though its range was tested like the
            // rest.
            if (!stream)
                continue;
            // A second stream of the same name would replace the first, and the checks would no
            // longer speak of a single heap.
            if (stream->present)
                return Fail("stream given twice");
            // From here on heap offsets are file offsets, no longer relative to the metadata.
            stream->offset = root + offset;
            stream->size = size;
            stream->present = true;
        }
        // An empty string heap is refused here so that size - 1 below cannot wrap.
        if (!m_Tables.present || !m_Strings.present || m_Strings.size == 0)
            return Fail("metadata tables or string heap missing");
        // Every string read from the heap ends inside it.
        if (m_Data[m_Strings.offset + m_Strings.size - 1] != 0)
            return Fail("string heap not terminated");
        return true;
    }

    bool CheckTableHeader()
    {
        const uint64_t at = m_Tables.offset;
        if (m_Tables.size < 24)
            return Fail("bad table stream header");
        const uint8_t major = m_Data[at + 4];
        // Three bits, read by ColumnSize, that say whether string, GUID and blob indexes take 4
        // bytes instead of 2.
        m_HeapSizes = m_Data[at + 6];
        if ((major != 1 && major != 2) || (m_HeapSizes & ~0x07) != 0)
            return Fail("bad table stream header");
        // One bit per table that is present. A table beyond the schema has no known row size, so
        // one such bit makes the whole image unreadable.
        const uint64_t valid = static_cast<uint64_t>(Read32(at + 8)) | (static_cast<uint64_t>(Read32(at + 12)) << 32);
        if (valid >> kAssemblyTableCount)
            return Fail("unknown metadata table");
        uint64_t cursor = at + 24;
        for (int table = 0; table < kAssemblyTableCount; ++table)
        {
            // Row counts are stored only for the tables present, one after the other, so an absent
            // table must not move the cursor.
            if (!(valid & (1ull << table)))
                continue;
            if (cursor + 4 > at + m_Tables.size)
                return Fail("table row counts outside the stream");
            m_Layout.rows[table] = Read32(cursor);
            cursor += 4;
            if (m_Layout.rows[table] > kMaxRows)
                return Fail("too many rows in a table");
        }
        // Pointer tables only appear in uncompressed metadata.
        for (int table : {0x03, 0x05, 0x07, 0x13, 0x16})
            if (m_Layout.rows[table])
                return Fail("uncompressed metadata tables are not supported");
        // Exactly one module row, at least one type row and at most one assembly row.
        if (m_Layout.rows[0x00] != 1 || m_Layout.rows[kTypeDefTable] == 0 || m_Layout.rows[0x20] > 1)
            return Fail("module, type or assembly table has the wrong size");

        // The sizes are summed in a second loop because a column's width can depend on the row
        // count of a table that comes later. The 64-bit total cannot overflow with at most
        // 0xFFFFFF rows per table.
        uint64_t total = 0;
        for (int table = 0; table < kAssemblyTableCount; ++table)
            total += static_cast<uint64_t>(RowSize(table)) * m_Layout.rows[table];
        if (cursor + total > at + m_Tables.size)
            return Fail("tables outside the stream");
        // The row data starts right after the last count. CheckRows walks from here with the same
        // widths and so stays within the total just tested.
        m_TableData = cursor;
        return true;
    }

    // The tag takes some of the 16 bits and the row must fit in the rest. With 2 tag bits, 16383
    // rows still use 2 bytes and 16384 need 4.
    uint32_t IndexSize(uint32_t rows, int bits) const { return rows < (1u << (16 - bits)) ? 2 : 4; }

    // The largest table that the kind can name sets the width for all of its values. Tags without
    // a table are left out.
    uint32_t CodedSize(int kind) const
    {
        uint32_t rows = 0;
        for (int i = 0; i < kCodedTables[kind].count; ++i)
            if (kCodedTables[kind].tables[i] >= 0 && m_Layout.rows[kCodedTables[kind].tables[i]] > rows)
                rows = m_Layout.rows[kCodedTables[kind].tables[i]];
        return IndexSize(rows, kCodedTables[kind].bits);
    }

    uint32_t ColumnSize(const Column& column) const
    {
        switch (column.kind)
        {
        case kFixed2:
            return 2;
        case kFixed4:
            return 4;
        case kString:
            return m_HeapSizes & 0x01 ? 4 : 2;
        case kGuid:
            return m_HeapSizes & 0x02 ? 4 : 2;
        case kBlob:
            return m_HeapSizes & 0x04 ? 4 : 2;
        case kIndex:
        case kList:
            return IndexSize(m_Layout.rows[column.target], 0);
        case kCoded:
        case kNullCoded:
            return CodedSize(column.target);
        case kEnd:
            break;
        }
        return 0;
    }

    // The width of a row in this image. With small heaps and tables, a Module row takes 2 + 2 + 3
    // * 2 = 10 bytes and a TypeDef row 4 + 5 * 2 = 14.
    uint32_t RowSize(int table) const
    {
        uint32_t size = 0;
        for (const Column* column = kSchema[table]; column->kind != kEnd; ++column)
            size += ColumnSize(*column);
        return size;
    }

    // Proves that a blob's length prefix and its content lie in the heap. ReadCompressed and the
    // signature functions later read the prefix without a test and depend on this. The bytes 0x81
    // 0x02 give a header of 2 and a length of 258. Index 0 is tested like the rest, so an image
    // with blob columns in use needs a blob heap.
    bool CheckBlob(uint32_t index) const
    {
        if (!m_Layout.blob.present || index >= m_Layout.blob.size)
            return false;
        const uint8_t* blob = m_Data + m_Layout.blob.offset;
        const uint8_t first = blob[index];
        uint64_t header = 1;
        uint64_t length = first;
        if ((first & 0x80) == 0)
            length = first;
        else if ((first & 0xC0) == 0x80)
        {
            header = 2;
            if (index + 2ull > m_Layout.blob.size)
                return false;
            length = ((first & 0x3Fu) << 8) | blob[index + 1];
        }
        else if ((first & 0xE0) == 0xC0)
        {
            header = 4;
            if (index + 4ull > m_Layout.blob.size)
                return false;
            length = ((first & 0x1Fu) << 24) | (blob[index + 1] << 16) | (blob[index + 2] << 8) | blob[index + 3];
        }
        else
            return false;
        // The sum is in 64 bits, since header is, and cannot wrap.
        return index + header + length <= m_Layout.blob.size;
    }

    // Tests one cell against its column's kind. listStart carries the last accepted value of a
    // kList column from row to row, and the other kinds leave it alone.
    bool CheckValue(const Column& column, uint32_t value, uint32_t& listStart) const
    {
        switch (column.kind)
        {
        case kFixed2:
        case kFixed4:
        case kEnd:
            return true;
        case kString:
            return value < m_Strings.size;
        case kGuid:
            // GUIDs take 16 bytes each and count from 1, with 0 for none: a heap of 32 bytes
            // allows 0 to 2. Without the heap only 0 passes.
            return value <= (m_Guid.present ? m_Guid.size / 16 : 0);
        case kBlob:
            return CheckBlob(value);
        case kIndex:
            return value >= 1 && value <= m_Layout.rows[column.target];
        case kList:
            // A row owns the entries from its value up to that of the next row, so values must not
            // fall, and rows + 1 stands for an empty run at the end. With 5 fields the range is 1
            // to 6, and a type holding 6 owns none.
            if (value < 1 || value > m_Layout.rows[column.target] + 1 || value < listStart)
                return false;
            listStart = value;
            return true;
        case kCoded:
        case kNullCoded:
        {
            const CodedTables& coded = kCodedTables[column.target];
            const uint32_t tag = value & ((1u << coded.bits) - 1);
            const uint32_t row = value >> coded.bits;
            if (column.kind == kNullCoded && value == 0)
                return true;
            // The order matters: the tag must be in range before it indexes tables, and the entry
            // must not be -1 before it indexes rows. For kCustomAttributeType, 0x13 is tag 3, row
            // 2, which leads to table 0x0A.
            return tag < static_cast<uint32_t>(coded.count) && coded.tables[tag] >= 0 && row >= 1 &&
                   row <= m_Layout.rows[coded.tables[tag]];
        }
        }
        return false;
    }

    bool CheckRows()
    {
        uint64_t at = m_TableData;
        for (int table = 0; table < kAssemblyTableCount; ++table)
        {
            const Column* columns = kSchema[table];
            // One running value per column, zero again at each table. CheckValue raises it for
            // list columns.
            uint32_t listStarts[10] = {};
            for (uint32_t row = 0; row < m_Layout.rows[table]; ++row)
            {
                for (int c = 0; columns[c].kind != kEnd; ++c)
                {
                    const uint32_t size = ColumnSize(columns[c]);
                    const uint32_t value = size == 2 ? Read16(at) : Read32(at);
                    // Selected columns are gathered in row order, so row n is entry n - 1 in its
                    // vector. They are stored before the cell is tested, which does no harm: a bad
                    // cell fails the image and no later stage runs.
                    if (table == kMethodDefTable && c == 0)
                        m_MethodAddresses.push_back(value);
                    if (table == kFieldTable && c == 0)
                        m_FieldFlags.push_back(static_cast<uint16_t>(value));
                    if (table == kFieldTable && c == 2)
                        m_FieldSignatures.push_back(value);
                    if (table == kTypeDefTable && c == 3)
                        m_TypeBases.push_back(value);
                    if (table == kTypeDefTable && (c == 1 || c == 2))
                        (c == 1 ? m_TypeNames : m_TypeSpaces).push_back(value);
                    if (table == kTypeRefTable && (c == 1 || c == 2))
                        (c == 1 ? m_TypeRefNames : m_TypeRefSpaces).push_back(value);
                    if (table == kFieldRvaTable)
                        (c == 0 ? m_FieldDataAddresses : m_FieldDataOwners).push_back(value);
                    if (table == kMemberRefTable && c == 2)
                        m_Layout.memberRefSignatures.push_back(value);
                    // A TypeSpec blob holds a bare type without a kind byte, so the flag makes
                    // CheckSignatureBlob call Type instead of Signature.
                    if (columns[c].kind == kBlob && IsSignatureColumn(table, c))
                        m_Signatures.emplace_back(value, table == kTypeSpecTable);
                    if (!CheckValue(columns[c], value, listStarts[c]))
                    {
                        // Built in a member because Fail keeps only a pointer. Row and column are
                        // given counted from 1, the table in hexadecimal as in the schema's
                        // comments.
                        m_ReasonText = "bad value in metadata table 0x" + Hex(table) + ", row " +
                                       std::to_string(row + 1) + ", column " + std::to_string(c + 1);
                        return Fail(m_ReasonText.c_str());
                    }
                    at += size;
                }
            }
        }
        return true;
    }

    // Header, code and extra sections of every method body lie inside the file, and a body's local
    // signature names a row of the signature table.
    bool CheckMethodBodies()
    {
        for (uint32_t rva : m_MethodAddresses)
        {
            // An address of zero marks a method without a body here, such as an abstract one.
            if (rva == 0)
                continue;
            uint64_t at = 0;
            if (!MapAddress(rva, 1, at))
                return Fail("method body outside the file");
            const uint8_t first = m_Data[at];
            // The small form: low bits 2 and the code size in the upper six, so 0x0A announces 2
            // bytes of code after this single byte. It has no locals and no extra sections.
            if ((first & 3) == 2)
            {
                // Mapped again with its full length, so that header and code lie in one section.
                // Only then may the code be read.
                if (!MapAddress(rva, 1 + (first >> 2), at))
                    return Fail("method body outside the file");
                if (!CheckMethodCode(m_Layout, at + 1, first >> 2))
                    return Fail("bad instruction in a method body");
                continue;
            }
            if ((first & 3) != 3 || !MapAddress(rva, 12, at))
                return Fail("bad method header");
            // The top four bits of this field are the header's size in 4-byte units, so 3 stands
            // for the 12 bytes mapped above. The lower bits are flags, and 0x08 announces extra
            // sections after the code.
            const uint32_t flags = Read16(at);
            const uint32_t codeSize = Read32(at + 4);
            const uint32_t localSignature = Read32(at + 8);
            // Mapped anew with the code included. The sum is in 64 bits, so a code size near the
            // 32-bit limit cannot wrap to a small range.
            if ((flags >> 12) != 3 || !MapAddress(rva, 12ull + codeSize, at))
                return Fail("bad method header");
            if (!CheckMethodCode(m_Layout, at + 12, codeSize))
                return Fail("bad instruction in a method body");
            // Zero means that the method has no local variables.
            if (localSignature != 0 &&
                ((localSignature >> 24) != kStandAloneSigTable || (localSignature & 0xFFFFFF) == 0 ||
                 (localSignature & 0xFFFFFF) > m_Layout.rows[kStandAloneSigTable]))
                return Fail("bad local signature token");
            uint64_t next = rva + 12ull + codeSize;
            bool more = (flags & 0x08) != 0;
            while (more)
            {
                // Sections start at virtual addresses that are multiples of four: a body at 0x2050
                // with 5 bytes of code ends at 0x2061, and its section starts at 0x2064.
                next = (next + 3) & ~3ull;
                // The address is kept in 64 bits and compared first, as the cast would turn one
                // past 4 GB into a low address that might map.
                if (next > 0xFFFFFFFFull || !MapAddress(static_cast<uint32_t>(next), 4, at))
                    return Fail("method data section outside the file");
                const uint8_t kind = m_Data[at];
                // Bit 0x40 chooses a three-byte size; otherwise the size is the single byte after
                // the kind.
                const uint32_t size = (kind & 0x40) ? (Read32(at) >> 8) : m_Data[at + 1];
                // The size includes the section's own four bytes. Refusing less also makes each
                // turn of the loop move on; a size of 0 with the bit for more sections set would
                // repeat forever.
                if (size < 4 || !MapAddress(static_cast<uint32_t>(next), size, at))
                    return Fail("method data section outside the file");
                more = (kind & 0x80) != 0;
                next += size;
            }
        }
        return true;
    }

    // Initial data lives only on static fields that say they have it, and every such field has its
    // address inside the file: the runtime maps the address without asking and stops the process on a
    // field that has the flag and no data row.
    bool CheckFieldData()
    {
        const uint16_t kStatic = 0x0010;
        const uint16_t kHasData = 0x0100;
        // Marks the fields that own a data row, which catches a second row for the same field and
        // lets the next loop find a flagged field with none.
        std::vector<bool> hasRow(m_FieldFlags.size(), false);
        for (size_t i = 0; i < m_FieldDataOwners.size(); ++i)
        {
            const uint32_t field = m_FieldDataOwners[i]; // a checked row number
            uint64_t at = 0;
            if (hasRow[field - 1] || !(m_FieldFlags[field - 1] & kHasData) ||
                !MapAddress(m_FieldDataAddresses[i], 1, at))
                return Fail("bad field data row");
            hasRow[field - 1] = true;
        }
        // The other direction: the first loop went from data rows to fields, this one goes from
        // flagged fields to their rows.
        for (size_t i = 0; i < m_FieldFlags.size(); ++i)
        {
            if (!(m_FieldFlags[i] & kHasData))
                continue;
            if (!hasRow[i] || !(m_FieldFlags[i] & kStatic))
                return Fail("a field says it has initial data it has not");
            if (!IsPlainDataType(m_FieldSignatures[i]))
                return Fail("a field with initial data is not of a value type");
        }
        return true;
    }

    // The runtime copies a field's initial data into its storage and stops the process when the field's
    // type is a class: the type must be a number, a pointer or a structure. A structure of this
    // assembly must derive from System.ValueType or System.Enum; one of another assembly is left to
    // the runtime. The signature was checked whole.
    bool IsPlainDataType(uint32_t signature) const
    {
        uint64_t at = m_Layout.blob.offset + signature;
        // The length moves `at` to the blob's first byte, where the blob's end is counted from.
        const uint32_t length = ReadCompressed(at);
        const uint64_t end = at + length;
        // The first content byte must say field; the cursor then stands on the type or its
        // modifiers. For the bytes 02 06 08 the length is 2 and the type is 0x08, an integer,
        // which passes.
        if (at >= end || m_Data[at++] != 0x06)
            return false;
        while (at < end && (m_Data[at] == 0x1F || m_Data[at] == 0x20)) // custom modifiers
        {
            ++at;
            ReadCompressed(at);
        }
        if (at >= end)
            return false;
        const uint8_t type = m_Data[at++];
        if ((type >= 0x02 && type <= 0x0D) || type == 0x0F || type == 0x18 || type == 0x19 || type == 0x1B)
            return true;
        // Of the types left, only a structure can pass. Its type reference follows as a coded
        // number.
        if (type != 0x11 || at >= end)
            return false;
        const uint32_t token = ReadCompressed(at);
        // Tag 0 is a type of this assembly and goes on below. Tag 1 is a type reference and
        // passes, while a type specification fails.
        if ((token & 3) != 0)
            return (token & 3) == 1;
        // For a coded 0x0C the tag is 0 and the row is 3, so entry 2 holds its base type, itself a
        // coded value that CheckRows has tested.
        const uint32_t base = m_TypeBases[(token >> 2) - 1]; // a checked type row
        // The base is named where it is declared: in this assembly for the class library's own.
        if ((base >> 2) == 0 || (base & 3) > 1)
            return false;
        const uint32_t row = (base >> 2) - 1;
        const bool here = (base & 3) == 0;
        const std::string name = String(here ? m_TypeNames[row] : m_TypeRefNames[row]);
        return String(here ? m_TypeSpaces[row] : m_TypeRefSpaces[row]) == "System" &&
               (name == "ValueType" || name == "Enum");
    }

    // A compressed unsigned number of a signature or blob length, moving `at` past it.
    uint32_t ReadCompressed(uint64_t& at) const
    {
        // No bounds are tested here: CheckBlob has vouched for length prefixes and CheckSignatures
        // for the numbers inside. Both refuse a first byte with its top three bits set, so what is
        // left after two tests is the four-byte form.
        const uint8_t first = m_Data[at];
        if ((first & 0x80) == 0)
            return m_Data[at++];
        if ((first & 0xC0) == 0x80)
        {
            const uint32_t value = ((first & 0x3Fu) << 8) | m_Data[at + 1];
            at += 2;
            return value;
        }
        const uint32_t value =
            ((first & 0x1Fu) << 24) | (m_Data[at + 1] << 16) | (m_Data[at + 2] << 8) | m_Data[at + 3];
        at += 4;
        return value;
    }

    // The strings heap ends with a zero byte, so every checked index reads a terminated text.
    std::string String(uint32_t index) const
    {
        return reinterpret_cast<const char*>(m_Data + m_Strings.offset + index);
    }

    // Columns count from 0, as in the schema. Other blob columns, such as constants, custom
    // attribute values and keys, hold no signature; CheckRows proves only their range.
    static bool IsSignatureColumn(int table, int column)
    {
        return (table == kFieldTable && column == 2) || (table == kMethodDefTable && column == 4) ||
               (table == kMemberRefTable && column == 2) || (table == kStandAloneSigTable && column == 0) ||
               (table == kPropertyTable && column == 2) || (table == kTypeSpecTable && column == 0) ||
               (table == kMethodSpecTable && column == 1);
    }

    // CheckRows must have run in full: it fills the list and proves each index, which
    // CheckSignatureBlob reads without a test of its own.
    bool CheckSignatures()
    {
        for (const std::pair<uint32_t, bool>& signature : m_Signatures)
            if (!CheckSignatureBlob(m_Layout, signature.first, signature.second))
                return Fail("bad signature");
        return true;
    }

    static std::string Hex(int value)
    {
        // Two digits are enough, as table numbers end at 0x2C.
        const char digits[] = "0123456789ABCDEF";
        return std::string{digits[(value >> 4) & 15], digits[value & 15]};
    }

    const uint8_t* m_Data;
    uint64_t m_Size;
    uint32_t m_SectionCount = 0;
    uint64_t m_SectionTable = 0;
    // Offsets into the file and sizes, set by CheckHeaders for the metadata and by CheckStreams
    // for the heaps.
    AssemblyHeap m_Metadata, m_Tables, m_Strings, m_Guid;
    // The part of the results that the code and signature checks read: row counts, the blob and
    // user string heaps, and the member reference signatures.
    AssemblyImageLayout m_Layout;
    uint8_t m_HeapSizes = 0;
    uint64_t m_TableData = 0;
    // One entry per method row, 0 where there is no body.
    std::vector<uint32_t> m_MethodAddresses;
    std::vector<uint16_t> m_FieldFlags;                    // per field row
    std::vector<uint32_t> m_FieldSignatures;               // per field row: its signature blob
    std::vector<uint32_t> m_TypeBases;                     // per type row: its coded base type
    std::vector<uint32_t> m_TypeNames, m_TypeSpaces;       // per type row: its name, namespace
    std::vector<uint32_t> m_TypeRefNames, m_TypeRefSpaces; // per type reference row: its name, namespace
    std::vector<uint32_t> m_FieldDataAddresses;            // per field data row
    std::vector<uint32_t> m_FieldDataOwners;               // per field data row: its field
    std::vector<std::pair<uint32_t, bool>> m_Signatures;   // blob, holds a bare type
    // Holds a composed reason for as long as m_Reason points at it.
    std::string m_ReasonText;
    const char* m_Reason = "";
};
} // namespace

bool CheckAssemblyImage(const uint8_t* data, size_t size, std::string& reason)
{
    // The buffer of an empty file may be null. An empty buffer that is not null fails in
    // CheckHeaders instead.
    if (!data)
    {
        reason = "no data";
        return false;
    }
    // Check overwrites the caller's reason on success too, leaving it empty.
    return ImageChecker(data, size).Check(reason);
}
