#pragma once
// The kit's package file: one or more graphs of generators ("prototypes"), and for a linked
// assembly the constant inputs and formatted outputs the linker chose. Little-endian, versioned:
//
//   "NPKG" | version (u32, 1) | flags (u32, bit 0 linked) | graph count | graphs...
//   [linked] constant count | {uid, 4 x i32}... | formatted count | {uid, code, mipmaps, shuffle}...
//   graph: name | input count | {uid, type, name, 4 x f32}... | node count | nodes... | output count |
//          {uid, node, grayscale}...
//   node: op | 3 x i32 source nodes (-1 none) | 8 x f32 params | binding count | {param, input uid,
//         component}...
//   string: u32 length then bytes.
// ReadPackage refuses anything malformed (bad magic, version, counts past the data, node references
// that point forward or out of the graph) with a message; it never reads past the data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/ProceduralKit/ProceduralKit.h"

namespace ProceduralKit
{
const uint32_t kPackageVersion = 1;
// Bounds that keep a hostile file from asking for huge allocations.
const uint32_t kMaxGraphs = 1024;
const uint32_t kMaxEntries = 4096;
const uint32_t kMaxNameLength = 1024;

enum GeneratorOp : uint32_t
{
    kOpConstant = 0,   // params 0-3: colour
    kOpNoise = 1,      // params 0: cells, 1: seed, 2: octaves; grey
    kOpGradient = 2,   // params 0: axis (0 x, 1 y), 1: start, 2: end; grey
    kOpChecker = 3,    // params 0: cells; grey 0/1
    kOpBlend = 4,      // sources a, b, mask (none: param 0 as the amount)
    kOpChannelMix = 5, // source a; channel c = a.c * param c + param 4 + c
    kOpImage = 6,      // the image input bound to param 0, fetched at the output's size
    kOpCount = 7,
};

struct ParamBinding
{
    uint32_t param = 0;
    uint32_t inputUID = 0;
    uint32_t component = 0;
};

struct Node
{
    uint32_t op = kOpConstant;
    int32_t sources[3] = {-1, -1, -1};
    float params[8] = {};
    std::vector<ParamBinding> bindings;
};

struct GraphInput
{
    uint32_t uid = 0;
    int32_t type = kPKInputFloat1;
    std::string name;
    float value[4] = {};
};

struct GraphOutput
{
    uint32_t uid = 0;
    int32_t node = 0;
    uint32_t grayscale = 0;
};

struct Graph
{
    std::string name;
    std::vector<GraphInput> inputs;
    std::vector<Node> nodes;
    std::vector<GraphOutput> outputs;
};

struct ConstantInput
{
    uint32_t uid = 0;
    int32_t values[4] = {};
};

struct FormattedOutput
{
    uint32_t uid = 0;
    uint32_t formatCode = kPKFormatRaw8;
    int32_t mipmaps = 0;
    PKShuffle shuffle = {};
};

struct Package
{
    bool linked = false;
    std::vector<Graph> graphs;
    std::vector<ConstantInput> constants;
    std::vector<FormattedOutput> formatted;
};

void WritePackage(const Package& package, std::vector<uint8_t>& out);
// False with the reason in error when the bytes are not a well-formed package.
bool ReadPackage(const void* data, size_t size, Package& package, std::string* error = nullptr);
} // namespace ProceduralKit
