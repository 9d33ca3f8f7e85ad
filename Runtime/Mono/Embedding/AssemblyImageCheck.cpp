#include "Runtime/Mono/Embedding/AssemblyImageCheck.h"

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace
{
// Metadata tables 0x00 to 0x2C; higher ones (debug tables) never appear in the assemblies we load.
const int kTableCount = 0x2D;
const uint32_t kMaxRows = 0xFFFFFF;
const int kTypeRefTable = 0x01, kTypeDefTable = 0x02, kFieldTable = 0x04, kMethodDefTable = 0x06,
          kMemberRefTable = 0x0A, kStandAloneSigTable = 0x11, kTypeSpecTable = 0x1B, kMethodSpecTable = 0x2B;
const uint32_t kUserStringToken = 0x70;

enum ColumnKind : uint8_t
{
    kFixed2,
    kFixed4,
    kString,
    kGuid,
    kBlob,
    kIndex,     // row of the target table, never null
    kNullIndex, // row of the target table or 0
    kList,      // first row of a run in the target table: 1 to rows + 1, never decreasing
    kCoded,     // coded reference of the target kind, never null
    kNullCoded, // coded reference or 0
    kEnd,
};

struct Column
{
    ColumnKind kind;
    uint8_t target;
};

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

#define F2                                                                                                             \
    {                                                                                                                  \
        kFixed2, 0                                                                                                     \
    }
#define F4                                                                                                             \
    {                                                                                                                  \
        kFixed4, 0                                                                                                     \
    }
#define STR                                                                                                            \
    {                                                                                                                  \
        kString, 0                                                                                                     \
    }
#define GUID                                                                                                           \
    {                                                                                                                  \
        kGuid, 0                                                                                                       \
    }
#define BLOB                                                                                                           \
    {                                                                                                                  \
        kBlob, 0                                                                                                       \
    }
#define IDX(t)                                                                                                         \
    {                                                                                                                  \
        kIndex, t                                                                                                      \
    }
#define NIDX(t)                                                                                                        \
    {                                                                                                                  \
        kNullIndex, t                                                                                                  \
    }
#define LIST(t)                                                                                                        \
    {                                                                                                                  \
        kList, t                                                                                                       \
    }
#define CODED(k)                                                                                                       \
    {                                                                                                                  \
        kCoded, k                                                                                                      \
    }
#define NCODED(k)                                                                                                      \
    {                                                                                                                  \
        kNullCoded, k                                                                                                  \
    }
#define END                                                                                                            \
    {                                                                                                                  \
        kEnd, 0                                                                                                        \
    }

// One row layout per table, in table order.
const Column kSchema[kTableCount][10] = {
    /* 00 Module */ {F2, STR, GUID, GUID, GUID, END},
    /* 01 TypeRef */ {NCODED(kResolutionScope), STR, STR, END},
    /* 02 TypeDef */ {F4, STR, STR, NCODED(kTypeDefOrRef), LIST(0x04), LIST(0x06), END},
    /* 03 FieldPtr */ {IDX(0x04), END},
    /* 04 Field */ {F2, STR, BLOB, END},
    /* 05 MethodPtr */ {IDX(0x06), END},
    /* 06 MethodDef */ {F4, F2, F2, STR, BLOB, LIST(0x08), END},
    /* 07 ParamPtr */ {IDX(0x08), END},
    /* 08 Param */ {F2, F2, STR, END},
    /* 09 InterfaceImpl */ {IDX(0x02), CODED(kTypeDefOrRef), END},
    /* 0A MemberRef */ {CODED(kMemberRefParent), STR, BLOB, END},
    /* 0B Constant */ {F2, CODED(kHasConstant), BLOB, END},
    /* 0C CustomAttribute */ {CODED(kHasCustomAttribute), CODED(kCustomAttributeType), BLOB, END},
    /* 0D FieldMarshal */ {CODED(kHasFieldMarshal), BLOB, END},
    /* 0E DeclSecurity */ {F2, CODED(kHasDeclSecurity), BLOB, END},
    /* 0F ClassLayout */ {F2, F4, IDX(0x02), END},
    /* 10 FieldLayout */ {F4, IDX(0x04), END},
    /* 11 StandAloneSig */ {BLOB, END},
    /* 12 EventMap */ {IDX(0x02), LIST(0x14), END},
    /* 13 EventPtr */ {IDX(0x14), END},
    /* 14 Event */ {F2, STR, NCODED(kTypeDefOrRef), END},
    /* 15 PropertyMap */ {IDX(0x02), LIST(0x17), END},
    /* 16 PropertyPtr */ {IDX(0x17), END},
    /* 17 Property */ {F2, STR, BLOB, END},
    /* 18 MethodSemantics */ {F2, IDX(0x06), CODED(kHasSemantics), END},
    /* 19 MethodImpl */ {IDX(0x02), CODED(kMethodDefOrRef), CODED(kMethodDefOrRef), END},
    /* 1A ModuleRef */ {STR, END},
    /* 1B TypeSpec */ {BLOB, END},
    /* 1C ImplMap */ {F2, CODED(kMemberForwarded), STR, IDX(0x1A), END},
    /* 1D FieldRVA */ {F4, IDX(0x04), END},
    /* 1E EncLog */ {F4, F4, END},
    /* 1F EncMap */ {F4, END},
    /* 20 Assembly */ {F4, F2, F2, F2, F2, F4, BLOB, STR, STR, END},
    /* 21 AssemblyProcessor */ {F4, END},
    /* 22 AssemblyOS */ {F4, F4, F4, END},
    /* 23 AssemblyRef */ {F2, F2, F2, F2, F4, BLOB, STR, STR, BLOB, END},
    /* 24 AssemblyRefProcessor */ {F4, IDX(0x23), END},
    /* 25 AssemblyRefOS */ {F4, F4, F4, IDX(0x23), END},
    /* 26 File */ {F4, STR, BLOB, END},
    /* 27 ExportedType */ {F4, F4, STR, STR, NCODED(kImplementation), END},
    /* 28 ManifestResource */ {F4, F4, STR, NCODED(kImplementation), END},
    /* 29 NestedClass */ {IDX(0x02), IDX(0x02), END},
    /* 2A GenericParam */ {F2, F2, CODED(kTypeOrMethodDef), STR, END},
    /* 2B MethodSpec */ {CODED(kMethodDefOrRef), BLOB, END},
    /* 2C GenericParamConstraint */ {IDX(0x2A), CODED(kTypeDefOrRef), END},
};

#undef F2
#undef F4
#undef STR
#undef GUID
#undef BLOB
#undef IDX
#undef NIDX
#undef LIST
#undef CODED
#undef NCODED
#undef END

// Operand kinds of the instruction set.
enum : uint8_t
{
    kOperandNone,
    kOperandInt8,
    kOperandInt16,
    kOperandInt32,
    kOperandInt64,
    kOperandBranch8,
    kOperandBranch32,
    kOperandSwitch,
    kOperandMethod,
    kOperandField,
    kOperandType,
    kOperandAnyToken,
    kOperandSignature,
    kOperandString,
    kOperandInvalid,
};

uint64_t OperandLength(uint8_t operand)
{
    switch (operand)
    {
    case kOperandInt8:
    case kOperandBranch8:
        return 1;
    case kOperandInt16:
        return 2;
    case kOperandInt64:
        return 8;
    case kOperandNone:
    case kOperandInvalid:
        return 0;
    case kOperandSwitch:
        return 4;
    default:
        return 4;
    }
}

struct OperandTable
{
    uint8_t operands[256];

    OperandTable()
    {
        Set(0x00, 0xFF, kOperandInvalid);
        Set(0x00, 0x0D, kOperandNone);
        Set(0x0E, 0x13, kOperandInt8);
        Set(0x14, 0x1E, kOperandNone);
        Set(0x1F, 0x1F, kOperandInt8);
        Set(0x20, 0x20, kOperandInt32);
        Set(0x21, 0x21, kOperandInt64);
        Set(0x22, 0x22, kOperandInt32);
        Set(0x23, 0x23, kOperandInt64);
        Set(0x25, 0x26, kOperandNone);
        Set(0x27, 0x28, kOperandMethod);
        Set(0x29, 0x29, kOperandSignature);
        Set(0x2A, 0x2A, kOperandNone);
        Set(0x2B, 0x37, kOperandBranch8);
        Set(0x38, 0x44, kOperandBranch32);
        Set(0x45, 0x45, kOperandSwitch);
        Set(0x46, 0x6E, kOperandNone);
        Set(0x6F, 0x6F, kOperandMethod);
        Set(0x70, 0x71, kOperandType);
        Set(0x72, 0x72, kOperandString);
        Set(0x73, 0x73, kOperandMethod);
        Set(0x74, 0x75, kOperandType);
        Set(0x76, 0x76, kOperandNone);
        Set(0x79, 0x79, kOperandType);
        Set(0x7A, 0x7A, kOperandNone);
        Set(0x7B, 0x80, kOperandField);
        Set(0x81, 0x81, kOperandType);
        Set(0x82, 0x8B, kOperandNone);
        Set(0x8C, 0x8D, kOperandType);
        Set(0x8E, 0x8E, kOperandNone);
        Set(0x8F, 0x8F, kOperandType);
        Set(0x90, 0xA2, kOperandNone);
        Set(0xA3, 0xA5, kOperandType);
        Set(0xB3, 0xBA, kOperandNone);
        Set(0xC2, 0xC2, kOperandType);
        Set(0xC3, 0xC3, kOperandNone);
        Set(0xC6, 0xC6, kOperandType);
        Set(0xD0, 0xD0, kOperandAnyToken);
        Set(0xD1, 0xDC, kOperandNone);
        Set(0xDD, 0xDD, kOperandBranch32);
        Set(0xDE, 0xDE, kOperandBranch8);
        Set(0xDF, 0xE0, kOperandNone);
        Set(0xFE, 0xFE, kOperandNone); // prefix of the two-byte instructions
    }

    void Set(int first, int last, uint8_t operand)
    {
        for (int i = first; i <= last; ++i)
            operands[i] = operand;
    }
};

const OperandTable kOneByteTable;
const uint8_t* const kOneByteOperands = kOneByteTable.operands;

// Second bytes after 0xFE, 0x00 to 0x1E.
const uint8_t kTwoByteOperands[] = {
    kOperandNone,   kOperandNone,    kOperandNone,    kOperandNone,  kOperandNone,  kOperandNone,  kOperandMethod,
    kOperandMethod, kOperandInvalid, kOperandInt16,   kOperandInt16, kOperandInt16, kOperandInt16, kOperandInt16,
    kOperandInt16,  kOperandNone,    kOperandInvalid, kOperandNone,  kOperandInt8,  kOperandNone,  kOperandNone,
    kOperandType,   kOperandType,    kOperandNone,    kOperandNone,  kOperandInt8,  kOperandNone,  kOperandInvalid,
    kOperandType,   kOperandNone,    kOperandNone,
};

struct Range
{
    uint64_t offset = 0;
    uint64_t size = 0;
    bool present = false;
};

class ImageChecker
{
  public:
    ImageChecker(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    bool Check(std::string& reason)
    {
        const bool ok = CheckHeaders() && CheckStreams() && CheckTableHeader() && CheckRows() && CheckSignatures() &&
                        CheckMethodBodies();
        reason = m_Reason;
        return ok;
    }

  private:
    bool Fail(const char* reason)
    {
        m_Reason = reason;
        return false;
    }

    bool Has(uint64_t offset, uint64_t count) const { return offset <= m_Size && count <= m_Size - offset; }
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
            if (rva < address || rva - address >= rawSize)
                continue;
            const uint64_t inside = rva - address;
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
        const uint64_t directories = optional + (magic == 0x10B ? 96 : 112);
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
            while (at < end && at - nameStart < 32 && m_Data[at] != 0)
                ++at;
            if (at >= end || m_Data[at] != 0)
                return Fail("bad stream name");
            const std::string name(reinterpret_cast<const char*>(m_Data + nameStart), at - nameStart);
            at = nameStart + ((at - nameStart + 4) & ~3ull);
            if (offset > m_Metadata.size || size > m_Metadata.size - offset)
                return Fail("stream outside the metadata");
            Range* stream = name == "#~"         ? &m_Tables
                            : name == "#Strings" ? &m_Strings
                            : name == "#Blob"    ? &m_Blob
                            : name == "#GUID"    ? &m_Guid
                            : name == "#US"      ? &m_UserStrings
                                                 : nullptr;
            if (name == "#-")
                return Fail("uncompressed metadata tables are not supported");
            if (!stream)
                continue;
            if (stream->present)
                return Fail("stream given twice");
            stream->offset = root + offset;
            stream->size = size;
            stream->present = true;
        }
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
        m_HeapSizes = m_Data[at + 6];
        if ((major != 1 && major != 2) || (m_HeapSizes & ~0x07) != 0)
            return Fail("bad table stream header");
        const uint64_t valid = static_cast<uint64_t>(Read32(at + 8)) | (static_cast<uint64_t>(Read32(at + 12)) << 32);
        if (valid >> kTableCount)
            return Fail("unknown metadata table");
        uint64_t cursor = at + 24;
        for (int table = 0; table < kTableCount; ++table)
        {
            if (!(valid & (1ull << table)))
                continue;
            if (cursor + 4 > at + m_Tables.size)
                return Fail("table row counts outside the stream");
            m_Rows[table] = Read32(cursor);
            cursor += 4;
            if (m_Rows[table] > kMaxRows)
                return Fail("too many rows in a table");
        }
        // Pointer tables only appear in uncompressed metadata.
        for (int table : {0x03, 0x05, 0x07, 0x13, 0x16})
            if (m_Rows[table])
                return Fail("uncompressed metadata tables are not supported");
        if (m_Rows[0x00] != 1 || m_Rows[kTypeDefTable] == 0 || m_Rows[0x20] > 1)
            return Fail("module, type or assembly table has the wrong size");

        uint64_t total = 0;
        for (int table = 0; table < kTableCount; ++table)
            total += static_cast<uint64_t>(RowSize(table)) * m_Rows[table];
        if (cursor + total > at + m_Tables.size)
            return Fail("tables outside the stream");
        m_TableData = cursor;
        return true;
    }

    uint32_t IndexSize(uint32_t rows, int bits) const { return rows < (1u << (16 - bits)) ? 2 : 4; }

    uint32_t CodedSize(int kind) const
    {
        uint32_t rows = 0;
        for (int i = 0; i < kCodedTables[kind].count; ++i)
            if (kCodedTables[kind].tables[i] >= 0 && m_Rows[kCodedTables[kind].tables[i]] > rows)
                rows = m_Rows[kCodedTables[kind].tables[i]];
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
        case kNullIndex:
        case kList:
            return IndexSize(m_Rows[column.target], 0);
        case kCoded:
        case kNullCoded:
            return CodedSize(column.target);
        case kEnd:
            break;
        }
        return 0;
    }

    uint32_t RowSize(int table) const
    {
        uint32_t size = 0;
        for (const Column* column = kSchema[table]; column->kind != kEnd; ++column)
            size += ColumnSize(*column);
        return size;
    }

    bool CheckBlob(uint32_t index) const
    {
        if (!m_Blob.present || index >= m_Blob.size)
            return false;
        const uint8_t* blob = m_Data + m_Blob.offset;
        const uint8_t first = blob[index];
        uint64_t header = 1;
        uint64_t length = first;
        if ((first & 0x80) == 0)
            length = first;
        else if ((first & 0xC0) == 0x80)
        {
            header = 2;
            if (index + 2ull > m_Blob.size)
                return false;
            length = ((first & 0x3Fu) << 8) | blob[index + 1];
        }
        else if ((first & 0xE0) == 0xC0)
        {
            header = 4;
            if (index + 4ull > m_Blob.size)
                return false;
            length = ((first & 0x1Fu) << 24) | (blob[index + 1] << 16) | (blob[index + 2] << 8) | blob[index + 3];
        }
        else
            return false;
        return index + header + length <= m_Blob.size;
    }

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
            return value <= (m_Guid.present ? m_Guid.size / 16 : 0);
        case kBlob:
            return CheckBlob(value);
        case kIndex:
            return value >= 1 && value <= m_Rows[column.target];
        case kNullIndex:
            return value <= m_Rows[column.target];
        case kList:
            if (value < 1 || value > m_Rows[column.target] + 1 || value < listStart)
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
            return tag < static_cast<uint32_t>(coded.count) && coded.tables[tag] >= 0 && row >= 1 &&
                   row <= m_Rows[coded.tables[tag]];
        }
        }
        return false;
    }

    bool CheckRows()
    {
        uint64_t at = m_TableData;
        for (int table = 0; table < kTableCount; ++table)
        {
            const Column* columns = kSchema[table];
            uint32_t listStarts[10] = {};
            for (uint32_t row = 0; row < m_Rows[table]; ++row)
            {
                for (int c = 0; columns[c].kind != kEnd; ++c)
                {
                    const uint32_t size = ColumnSize(columns[c]);
                    const uint32_t value = size == 2 ? Read16(at) : Read32(at);
                    if (table == kMethodDefTable && c == 0)
                        m_MethodAddresses.push_back(value);
                    if (table == kMemberRefTable && c == 2)
                        m_MemberRefSignatures.push_back(value);
                    if (columns[c].kind == kBlob && IsSignatureColumn(table, c))
                        m_Signatures.emplace_back(value, table == kTypeSpecTable);
                    if (!CheckValue(columns[c], value, listStarts[c]))
                    {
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
            if (rva == 0)
                continue;
            uint64_t at = 0;
            if (!MapAddress(rva, 1, at))
                return Fail("method body outside the file");
            const uint8_t first = m_Data[at];
            if ((first & 3) == 2)
            {
                if (!MapAddress(rva, 1 + (first >> 2), at))
                    return Fail("method body outside the file");
                if (!CheckCode(at + 1, first >> 2))
                    return Fail("bad instruction in a method body");
                continue;
            }
            if ((first & 3) != 3 || !MapAddress(rva, 12, at))
                return Fail("bad method header");
            const uint32_t flags = Read16(at);
            const uint32_t codeSize = Read32(at + 4);
            const uint32_t localSignature = Read32(at + 8);
            if ((flags >> 12) != 3 || !MapAddress(rva, 12ull + codeSize, at))
                return Fail("bad method header");
            if (!CheckCode(at + 12, codeSize))
                return Fail("bad instruction in a method body");
            if (localSignature != 0 &&
                ((localSignature >> 24) != kStandAloneSigTable || (localSignature & 0xFFFFFF) == 0 ||
                 (localSignature & 0xFFFFFF) > m_Rows[kStandAloneSigTable]))
                return Fail("bad local signature token");
            uint64_t next = rva + 12ull + codeSize;
            bool more = (flags & 0x08) != 0;
            while (more)
            {
                next = (next + 3) & ~3ull;
                if (next > 0xFFFFFFFFull || !MapAddress(static_cast<uint32_t>(next), 4, at))
                    return Fail("method data section outside the file");
                const uint8_t kind = m_Data[at];
                const uint32_t size = (kind & 0x40) ? (Read32(at) >> 8) : m_Data[at + 1];
                if (size < 4 || !MapAddress(static_cast<uint32_t>(next), size, at))
                    return Fail("method data section outside the file");
                more = (kind & 0x80) != 0;
                next += size;
            }
        }
        return true;
    }

    static bool IsSignatureColumn(int table, int column)
    {
        return (table == kFieldTable && column == 2) || (table == kMethodDefTable && column == 4) ||
               (table == kMemberRefTable && column == 2) || (table == kStandAloneSigTable && column == 0) ||
               (table == 0x17 && column == 2) || (table == kTypeSpecTable && column == 0) ||
               (table == kMethodSpecTable && column == 1);
    }

    // A signature blob, read with its bounds: every type in it is known and every type reference it
    // holds names a row.
    class SignatureReader
    {
      public:
        SignatureReader(const ImageChecker& image, const uint8_t* at, const uint8_t* end)
            : m_Image(image), m_At(at), m_End(end)
        {
        }

        bool Number(uint32_t& value)
        {
            if (m_At >= m_End)
                return false;
            const uint8_t first = *m_At;
            size_t length = (first & 0x80) == 0 ? 1 : ((first & 0xC0) == 0x80 ? 2 : ((first & 0xE0) == 0xC0 ? 4 : 0));
            if (length == 0 || static_cast<size_t>(m_End - m_At) < length)
                return false;
            value = length == 1 ? first : (length == 2 ? first & 0x3Fu : first & 0x1Fu);
            for (size_t i = 1; i < length; ++i)
                value = (value << 8) | m_At[i];
            m_At += length;
            return true;
        }

        bool Byte(uint8_t& value)
        {
            if (m_At >= m_End)
                return false;
            value = *m_At++;
            return true;
        }

        bool Peek(uint8_t& value) const
        {
            if (m_At >= m_End)
                return false;
            value = *m_At;
            return true;
        }

        bool TypeReference()
        {
            uint32_t coded = 0;
            if (!Number(coded))
                return false;
            const int tables[] = {kTypeDefTable, kTypeRefTable, kTypeSpecTable};
            const uint32_t tag = coded & 3;
            const uint32_t row = coded >> 2;
            return tag < 3 && row >= 1 && row <= m_Image.m_Rows[tables[tag]];
        }

        bool CustomModifiers()
        {
            uint8_t next = 0;
            while (Peek(next) && (next == 0x1F || next == 0x20))
            {
                ++m_At;
                if (!TypeReference())
                    return false;
            }
            return true;
        }

        bool Type(int depth)
        {
            uint8_t element = 0;
            if (depth > 64 || !CustomModifiers() || !Byte(element))
                return false;
            uint32_t count = 0;
            switch (element)
            {
            case 0x01: // void
            case 0x02:
            case 0x03:
            case 0x04:
            case 0x05:
            case 0x06:
            case 0x07:
            case 0x08:
            case 0x09:
            case 0x0A:
            case 0x0B:
            case 0x0C:
            case 0x0D:
            case 0x0E: // primitives and string
            case 0x16:
            case 0x18:
            case 0x19:
            case 0x1C: // typed reference, native ints, object
                return true;
            case 0x0F: // pointer
            case 0x10: // by reference
            case 0x1D: // single-dimension array
            case 0x45: // pinned
                return Type(depth + 1);
            case 0x11: // value type
            case 0x12: // class
                return TypeReference();
            case 0x13: // type parameter
            case 0x1E: // method type parameter
                return Number(count);
            case 0x14: // array
            {
                uint32_t rank = 0, sizes = 0, bounds = 0, ignored = 0;
                if (!Type(depth + 1) || !Number(rank) || !Number(sizes))
                    return false;
                for (uint32_t i = 0; i < sizes; ++i)
                    if (!Number(ignored))
                        return false;
                if (!Number(bounds))
                    return false;
                for (uint32_t i = 0; i < bounds; ++i)
                    if (!Number(ignored))
                        return false;
                return true;
            }
            case 0x15: // generic instance
            {
                uint8_t kind = 0;
                if (!Byte(kind) || (kind != 0x11 && kind != 0x12) || !TypeReference() || !Number(count) || count == 0)
                    return false;
                for (uint32_t i = 0; i < count; ++i)
                    if (!Type(depth + 1))
                        return false;
                return true;
            }
            case 0x1B: // function pointer
                return Method(depth + 1);
            default:
                return false;
            }
        }

        bool Method(int depth)
        {
            uint8_t convention = 0;
            uint32_t count = 0;
            if (!Byte(convention))
                return false;
            if ((convention & 0x10) && !Number(count))
                return false;
            if (!Number(count) || !Type(depth))
                return false;
            for (uint32_t i = 0; i < count; ++i)
            {
                uint8_t next = 0;
                if (Peek(next) && next == 0x41) // start of the variable arguments
                    ++m_At;
                if (!Type(depth))
                    return false;
            }
            return true;
        }

        bool Signature()
        {
            uint8_t first = 0;
            uint32_t count = 0;
            if (!Peek(first))
                return false;
            switch (first & 0x0F)
            {
            case 0x06: // field
                ++m_At;
                return Type(0);
            case 0x07: // locals
                ++m_At;
                if (!Number(count))
                    return false;
                for (uint32_t i = 0; i < count; ++i)
                    if (!Type(0))
                        return false;
                return true;
            case 0x08: // property
                ++m_At;
                if (!Number(count) || !Type(0))
                    return false;
                for (uint32_t i = 0; i < count; ++i)
                    if (!Type(0))
                        return false;
                return true;
            case 0x0A: // generic method instance
                ++m_At;
                if (!Number(count) || count == 0)
                    return false;
                for (uint32_t i = 0; i < count; ++i)
                    if (!Type(0))
                        return false;
                return true;
            case 0x00:
            case 0x01:
            case 0x02:
            case 0x03:
            case 0x04:
            case 0x05:
                return Method(0);
            default:
                return false;
            }
        }

      private:
        const ImageChecker& m_Image;
        const uint8_t* m_At;
        const uint8_t* m_End;
    };

    bool CheckSignatures()
    {
        const uint8_t* heap = m_Data + m_Blob.offset;
        for (const std::pair<uint32_t, bool>& signature : m_Signatures)
        {
            const uint32_t blob = signature.first;
            const uint32_t header = (heap[blob] & 0x80) == 0 ? 1 : ((heap[blob] & 0xC0) == 0x80 ? 2 : 4);
            uint32_t length = 0;
            SignatureReader lengthReader(*this, heap + blob, heap + m_Blob.size);
            lengthReader.Number(length);
            SignatureReader reader(*this, heap + blob + header, heap + blob + header + length);
            if (!(signature.second ? reader.Type(0) : reader.Signature()))
                return Fail("bad signature");
        }
        return true;
    }

    bool RowExists(uint32_t token, std::initializer_list<int> tables) const
    {
        const int table = static_cast<int>(token >> 24);
        const uint32_t row = token & 0xFFFFFF;
        for (int allowed : tables)
            if (table == allowed)
                return row >= 1 && row <= m_Rows[table];
        return false;
    }

    // A member reference used as a field must have a field signature, and one used as a method must not.
    bool MemberRefIsField(uint32_t token) const
    {
        const uint32_t blob = m_MemberRefSignatures[(token & 0xFFFFFF) - 1];
        const uint8_t* heap = m_Data + m_Blob.offset;
        const uint32_t header = (heap[blob] & 0x80) == 0 ? 1 : ((heap[blob] & 0xC0) == 0x80 ? 2 : 4);
        return blob + header < m_Blob.size && heap[blob] != 0 && heap[blob + header] == 0x06;
    }

    bool CheckToken(uint8_t operand, uint32_t token) const
    {
        const bool memberRef = (token >> 24) == kMemberRefTable;
        switch (operand)
        {
        case kOperandMethod:
            return RowExists(token, {kMethodDefTable, kMemberRefTable, kMethodSpecTable}) &&
                   !(memberRef && MemberRefIsField(token));
        case kOperandField:
            return RowExists(token, {kFieldTable, kMemberRefTable}) && !(memberRef && !MemberRefIsField(token));
        case kOperandType:
            return RowExists(token, {kTypeRefTable, kTypeDefTable, kTypeSpecTable});
        case kOperandAnyToken:
            return RowExists(token, {kTypeRefTable, kTypeDefTable, kTypeSpecTable, kFieldTable, kMethodDefTable,
                                     kMemberRefTable, kMethodSpecTable});
        case kOperandSignature:
            return RowExists(token, {kStandAloneSigTable});
        case kOperandString:
            return (token >> 24) == kUserStringToken && m_UserStrings.present &&
                   (token & 0xFFFFFF) < m_UserStrings.size;
        default:
            return true;
        }
    }

    // Walks the instructions: each is known, its operand lies inside the code, its token names a row
    // of the right tables and its branch lands inside the code.
    bool CheckCode(uint64_t code, uint64_t size) const
    {
        uint64_t at = 0;
        while (at < size)
        {
            uint8_t operand = kOneByteOperands[m_Data[code + at]];
            if (m_Data[code + at] == 0xFE)
            {
                if (at + 1 >= size || m_Data[code + at + 1] >= sizeof(kTwoByteOperands))
                    return false;
                operand = kTwoByteOperands[m_Data[code + at + 1]];
                ++at;
            }
            ++at;
            if (operand == kOperandInvalid)
                return false;
            const uint64_t length = OperandLength(operand);
            if (length > size - at)
                return false;
            if (operand == kOperandSwitch)
            {
                const uint64_t count = Read32(code + at);
                if (count > (size - at - 4) / 4)
                    return false;
                const uint64_t next = at + 4 + count * 4;
                for (uint64_t i = 0; i < count; ++i)
                    if (!BranchInside(next, static_cast<int32_t>(Read32(code + at + 4 + i * 4)), size))
                        return false;
                at = next;
                continue;
            }
            const uint32_t value = length == 4 ? Read32(code + at) : 0;
            if (operand == kOperandBranch8 && !BranchInside(at + 1, static_cast<int8_t>(m_Data[code + at]), size))
                return false;
            if (operand == kOperandBranch32 && !BranchInside(at + 4, static_cast<int32_t>(value), size))
                return false;
            if (length == 4 && !CheckToken(operand, value))
                return false;
            at += length;
        }
        return true;
    }

    static bool BranchInside(uint64_t next, int64_t offset, uint64_t size)
    {
        const int64_t target = static_cast<int64_t>(next) + offset;
        return target >= 0 && static_cast<uint64_t>(target) < size;
    }

    static std::string Hex(int value)
    {
        const char digits[] = "0123456789ABCDEF";
        return std::string{digits[(value >> 4) & 15], digits[value & 15]};
    }

    const uint8_t* m_Data;
    uint64_t m_Size;
    uint32_t m_SectionCount = 0;
    uint64_t m_SectionTable = 0;
    Range m_Metadata, m_Tables, m_Strings, m_Blob, m_Guid, m_UserStrings;
    uint8_t m_HeapSizes = 0;
    uint32_t m_Rows[kTableCount] = {};
    uint64_t m_TableData = 0;
    std::vector<uint32_t> m_MethodAddresses;
    std::vector<uint32_t> m_MemberRefSignatures;
    std::vector<std::pair<uint32_t, bool>> m_Signatures; // blob, holds a bare type
    std::string m_ReasonText;
    const char* m_Reason = "";
};
} // namespace

bool CheckAssemblyImage(const uint8_t* data, size_t size, std::string& reason)
{
    if (!data)
    {
        reason = "no data";
        return false;
    }
    return ImageChecker(data, size).Check(reason);
}
