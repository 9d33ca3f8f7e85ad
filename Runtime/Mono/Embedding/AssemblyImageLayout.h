#pragma once
// Private to the assembly image check: what its header and table pass has established (every row
// count, the heaps' bounds) for the pass over signatures and method code.
#include <cstdint>
#include <vector>

// Metadata tables 0x00 to 0x2C; higher ones (debug tables) never appear in the assemblies we load.
const int kAssemblyTableCount = 0x2D;

enum AssemblyTable : int
{
    kModuleTable = 0x00,
    kTypeRefTable = 0x01,
    kTypeDefTable = 0x02,
    kFieldTable = 0x04,
    kMethodDefTable = 0x06,
    kMemberRefTable = 0x0A,
    kStandAloneSigTable = 0x11,
    kPropertyTable = 0x17,
    kTypeSpecTable = 0x1B,
    kFieldRvaTable = 0x1D,
    kAssemblyTable = 0x20,
    kMethodSpecTable = 0x2B,
};

struct AssemblyHeap
{
    uint64_t offset = 0; // in the file
    uint64_t size = 0;
    bool present = false;
};

struct AssemblyImageLayout
{
    const uint8_t* data = nullptr; // the whole file
    uint32_t rows[kAssemblyTableCount] = {};
    AssemblyHeap blob;
    AssemblyHeap userStrings;
    std::vector<uint32_t> memberRefSignatures; // blob index of each member reference's signature, checked
};

// The blob (a checked index) holds a well-formed signature, or a bare type when `isType`, whose type
// references name rows.
bool CheckSignatureBlob(const AssemblyImageLayout& layout, uint32_t blob, bool isType);
// The `size` bytes of code at file offset `code` are known instructions whose operands stay inside
// the code, whose tokens name rows of the right tables and whose branches land inside the code.
bool CheckMethodCode(const AssemblyImageLayout& layout, uint64_t code, uint64_t size);
