/*
 * Walks the instructions of a method body and the bytes of a signature blob, and answers whether
 * they stay within their bounds and whether the type and member references in them name existing
 * rows. CheckMethodCode looks up the operand kind of each opcode in two tables, which gives the
 * operand's length and the test its value must pass. CheckSignatureBlob hands one blob to
 * SignatureReader, a recursive parser that moves a single cursor forward. Both entry points read
 * without testing the outer range, so the layout must be filled, and its blob indexes and the code
 * range checked, beforehand.
 */
#include "Runtime/Mono/Embedding/AssemblyImageLayout.h"

#include <cstddef>
#include <initializer_list>

namespace
{
const uint32_t kUserStringToken = 0x70;

// Little-endian, put together byte by byte because operands stand at any alignment. The caller
// must have proved that four bytes are there.
uint32_t Read32(const uint8_t* data, uint64_t at)
{
    return static_cast<uint32_t>(data[at]) | (static_cast<uint32_t>(data[at + 1]) << 8) |
           (static_cast<uint32_t>(data[at + 2]) << 16) | (static_cast<uint32_t>(data[at + 3]) << 24);
}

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

// Bytes that follow the opcode. The default covers 32-bit numbers, long branches and all tokens;
// for a switch the 4 is only its target count, and CheckMethodCode steps over the targets itself.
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
        // Everything starts as invalid and the later ranges overwrite it, so this call must stay
        // first. Opcodes that no range names, such as 0x24 or 0x77, stay refused.
        Set(0x00, 0xFF, kOperandInvalid);
        Set(0x00, 0x0D, kOperandNone);
        Set(0x0E, 0x13, kOperandInt8);
        Set(0x14, 0x1E, kOperandNone);
        Set(0x1F, 0x1F, kOperandInt8);
        Set(0x20, 0x20, kOperandInt32);
        Set(0x21, 0x21, kOperandInt64);
        // A floating-point constant is entered as an integer of the same size, since only its
        // length matters to the walk.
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

// Filled by a constructor at start-up, so no static initializer of another file may run the check.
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

// A signature blob, read with its bounds: every type in it is known and every type reference it
// holds names a row.
class SignatureReader
{
  public:
    SignatureReader(const AssemblyImageLayout& layout, const uint8_t* at, const uint8_t* end)
        : m_Layout(layout), m_At(at), m_End(end)
    {
    }

    // Reads a compressed number, whose first byte tells its length: top bits 0 mean one byte, 10
    // two, 110 four, and 111 is refused. The bytes 0x81 0x02 have length 2, and (0x01 << 8) | 0x02
    // gives 258. On failure neither the cursor nor the value changes.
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

    // The low two bits choose the table and the rest is a row counted from 1: 0x09 is tag 1, a
    // TypeRef, row 2. Tag 3 names no table, and testing it first keeps the index into tables in
    // range.
    bool TypeReference()
    {
        uint32_t coded = 0;
        if (!Number(coded))
            return false;
        const int tables[] = {kTypeDefTable, kTypeRefTable, kTypeSpecTable};
        const uint32_t tag = coded & 3;
        const uint32_t row = coded >> 2;
        return tag < 3 && row >= 1 && row <= m_Layout.rows[tables[tag]];
    }

    // Any number of modifiers may precede a type, each a marker byte and a type reference. The
    // first other byte is left unread for the caller.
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
        // The depth limit bounds the recursion, which a long run of nested markers would otherwise
        // drive as deep as the blob is long. 64 pointer bytes before a primitive still pass; with
        // 65 the call at depth 65 fails.
        if (depth > 64 || !CustomModifiers() || !Byte(element))
            return false;
        // Void, the primitives and string, typed reference, the native integers and object.
        if ((element >= 0x01 && element <= 0x0E) || element == 0x16 || element == 0x18 || element == 0x19 ||
            element == 0x1C)
            return true;
        uint32_t count = 0;
        switch (element)
        {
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
            // Element type, rank, a counted list of sizes, then a counted list of lower bounds. A
            // huge count costs nothing: the loop stops at the first Number that finds the blob
            // used up.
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
            // The generic type must be marked as class or value type, and an instance without
            // arguments is refused.
            if (!Byte(kind) || (kind != 0x11 && kind != 0x12) || !TypeReference() || !Number(count) || count == 0)
                return false;
            for (uint32_t i = 0; i < count; ++i)
                if (!Type(depth + 1))
                    return false;
            return true;
        }
        case 0x1B: // function pointer
            // The deeper level is passed on, so function pointers nested in function pointers meet
            // the same limit as other types.
            return Method(depth + 1);
        default:
            return false;
        }
    }

    // Reads the convention byte, a generic parameter count if bit 0x10 is set, the parameter
    // count, the return type and the parameters. The bytes 00 01 01 08 are one parameter, a void
    // result and a 32-bit integer. The generic count is only stepped over: the second Number
    // replaces it.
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
            // The marker stands between parameters and is not one of the counted ones, so it is
            // skipped without using up a turn of the loop.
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
        // The low four bits give the kind and the high ones hold flags: 0x28 is a property with a
        // flag set. The byte is only peeked at because Method reads it again as its convention;
        // the other cases step over it.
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
        default:
            // Method conventions 0 to 5.
            return (first & 0x0F) <= 0x05 && Method(0);
        }
    }

  private:
    const AssemblyImageLayout& m_Layout;
    const uint8_t* m_At;
    const uint8_t* m_End;
};

// The top byte of a token is its table and the low 24 bits a row counted from 1: 0x06000003 is row
// 3 of table 6. Row 0 is refused, as is a table outside the given list.
bool RowExists(const AssemblyImageLayout& layout, uint32_t token, std::initializer_list<int> tables)
{
    const int table = static_cast<int>(token >> 24);
    const uint32_t row = token & 0xFFFFFF;
    for (int allowed : tables)
        if (table == allowed)
            return row >= 1 && row <= layout.rows[table];
    return false;
}

// A member reference used as a field must have a field signature, and one used as a method must not.
bool MemberRefIsField(const AssemblyImageLayout& layout, uint32_t token)
{
    // Rows count from 1 and the vector from 0. The row must exist, which is why CheckToken calls
    // RowExists first and relies on && to stop there.
    const uint32_t blob = layout.memberRefSignatures[(token & 0xFFFFFF) - 1];
    const uint8_t* heap = layout.data + layout.blob.offset;
    const uint32_t header = (heap[blob] & 0x80) == 0 ? 1 : ((heap[blob] & 0xC0) == 0x80 ? 2 : 4);
    // An empty blob has no kind byte, and the byte after its length would belong to the next blob,
    // so a zero length counts as not a field.
    return blob + header < layout.blob.size && heap[blob] != 0 && heap[blob + header] == 0x06;
}

bool CheckToken(const AssemblyImageLayout& layout, uint8_t operand, uint32_t token)
{
    const bool memberRef = (token >> 24) == kMemberRefTable;
    switch (operand)
    {
    case kOperandMethod:
        return RowExists(layout, token, {kMethodDefTable, kMemberRefTable, kMethodSpecTable}) &&
               !(memberRef && MemberRefIsField(layout, token));
    case kOperandField:
        return RowExists(layout, token, {kFieldTable, kMemberRefTable}) &&
               !(memberRef && !MemberRefIsField(layout, token));
    case kOperandType:
        return RowExists(layout, token, {kTypeRefTable, kTypeDefTable, kTypeSpecTable});
    case kOperandAnyToken:
        return RowExists(layout, token,
                         {kTypeRefTable, kTypeDefTable, kTypeSpecTable, kFieldTable, kMethodDefTable, kMemberRefTable,
                          kMethodSpecTable});
    case kOperandSignature:
        return RowExists(layout, token, {kStandAloneSigTable});
    case kOperandString:
        // A string token carries a byte offset into the user string heap instead of a row, so it
        // is compared with the heap's size.
        return (token >> 24) == kUserStringToken && layout.userStrings.present &&
               (token & 0xFFFFFF) < layout.userStrings.size;
    // Plain 32-bit numbers and long branches come through here too and hold no token.
    default:
        return true;
    }
}

// Offsets count from the end of the instruction. A two-byte branch at 4 has next = 6, so an offset
// of -2 leads to 4, itself. A target equal to size is refused, as no instruction starts there.
bool BranchInside(uint64_t next, int64_t offset, uint64_t size)
{
    const int64_t target = static_cast<int64_t>(next) + offset;
    return target >= 0 && static_cast<uint64_t>(target) < size;
}
} // namespace

bool CheckSignatureBlob(const AssemblyImageLayout& layout, uint32_t blob, bool isType)
{
    const uint8_t* heap = layout.data + layout.blob.offset;
    const uint32_t header = (heap[blob] & 0x80) == 0 ? 1 : ((heap[blob] & 0xC0) == 0x80 ? 2 : 4);
    uint32_t length = 0;
    SignatureReader lengthReader(layout, heap + blob, heap + layout.blob.size);
    // The result needs no test here: ImageChecker has passed the index through CheckBlob, which
    // proved the prefix and the content to lie in the heap.
    lengthReader.Number(length);
    // The reader ends with this blob's own content, so a signature that claims more fails instead
    // of reading on into the next blob.
    SignatureReader reader(layout, heap + blob + header, heap + blob + header + length);
    return isType ? reader.Type(0) : reader.Signature();
}

bool CheckMethodCode(const AssemblyImageLayout& layout, uint64_t code, uint64_t size)
{
    uint64_t at = 0;
    while (at < size)
    {
        uint8_t operand = kOneByteOperands[layout.data[code + at]];
        if (layout.data[code + at] == 0xFE)
        {
            // The prefix may be the last byte of the code, and a second byte past 0x1E has no
            // entry in the table.
            if (at + 1 >= size || layout.data[code + at + 1] >= sizeof(kTwoByteOperands))
                return false;
            operand = kTwoByteOperands[layout.data[code + at + 1]];
            ++at;
        }
        ++at;
        if (operand == kOperandInvalid)
            return false;
        const uint64_t length = OperandLength(operand);
        // Here at is at most size, so the subtraction cannot wrap; adding length to at first would
        // need its own overflow care.
        if (length > size - at)
            return false;
        if (operand == kOperandSwitch)
        {
            const uint64_t count = Read32(layout.data, code + at);
            // Dividing the room left keeps a huge count from overflowing. The length test above
            // has already secured the four bytes subtracted here.
            if (count > (size - at - 4) / 4)
                return false;
            // Targets count from the end of the whole table: with at = 1 and two targets, next is
            // 1 + 4 + 8 = 13, and an offset of 0 leads to 13.
            const uint64_t next = at + 4 + count * 4;
            for (uint64_t i = 0; i < count; ++i)
                if (!BranchInside(next, static_cast<int32_t>(Read32(layout.data, code + at + 4 + i * 4)), size))
                    return false;
            at = next;
            continue;
        }
        const uint32_t value = length == 4 ? Read32(layout.data, code + at) : 0;
        if (operand == kOperandBranch8 && !BranchInside(at + 1, static_cast<int8_t>(layout.data[code + at]), size))
            return false;
        if (operand == kOperandBranch32 && !BranchInside(at + 4, static_cast<int32_t>(value), size))
            return false;
        if (length == 4 && !CheckToken(layout, operand, value))
            return false;
        at += length;
    }
    return true;
}
