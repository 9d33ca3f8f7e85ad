/*
 * Turns a Package into bytes and back. Writing appends the fields to a vector in a fixed order and
 * reading consumes them in that same order, so a change to the layout has to be made on both
 * sides. Reading goes through a bounds-checked cursor that remembers the first reason for a
 * failure, and each step answers false so that its caller stops. The linked sections follow the
 * graphs and exist only when the header flag says so. A failed read leaves the caller with an
 * empty package, not a half-filled one.
 */
#include "Platform/ProceduralKit/PackageFormat.h"

#include <cstring>

namespace ProceduralKit
{
namespace
{
const char kMagic[4] = {'N', 'P', 'K', 'G'};

// Appends to a vector it only refers to, so the vector must outlive the writer.
class Writer
{
  public:
    explicit Writer(std::vector<uint8_t>& out) : m_Out(out) {}
    void U32(uint32_t value)
    {
        // Shifting puts the low byte first whatever the host's byte order: 0x01020304 is written
        // as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            m_Out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void F32(float value)
    {
        uint32_t bits;
        // Copies the bit pattern, so the value comes back exactly, without rounding or aliasing
        // trouble.
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    void String(const std::string& text)
    {
        // The length goes first and no terminator follows, so a name may contain zero bytes.
        U32(static_cast<uint32_t>(text.size()));
        m_Out.insert(m_Out.end(), text.begin(), text.end());
    }

  private:
    std::vector<uint8_t>& m_Out;
};

// A cursor over bytes it does not own. m_Position never exceeds m_Size, which keeps the unsigned
// subtractions in the bounds checks from wrapping; any new read must check before it advances.
class Reader
{
  public:
    Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    bool U32(uint32_t& value)
    {
        // With 3 bytes left the read fails, and both the value and the position stay as they were.
        if (m_Size - m_Position < 4)
            return Fail("the package ends inside a field");
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(m_Data[m_Position + i]) << (8 * i);
        m_Position += 4;
        return true;
    }
    bool I32(int32_t& value)
    {
        uint32_t bits;
        if (!U32(bits))
            return false;
        value = static_cast<int32_t>(bits);
        return true;
    }
    bool F32(float& value)
    {
        uint32_t bits;
        if (!U32(bits))
            return false;
        std::memcpy(&value, &bits, 4);
        return true;
    }
    bool String(std::string& text)
    {
        uint32_t length;
        if (!U32(length))
            return false;
        // The length is compared with the bytes left, not added to the position, so a huge length
        // cannot overflow the check.
        if (length > kMaxNameLength || m_Size - m_Position < length)
            return Fail("a name is longer than the package allows");
        text.assign(reinterpret_cast<const char*>(m_Data + m_Position), length);
        m_Position += length;
        return true;
    }
    // Callers resize vectors to the count right after this, before the entries are read, so the
    // limit is what bounds that allocation.
    bool Count(uint32_t& count, uint32_t limit)
    {
        if (!U32(count))
            return false;
        if (count > limit)
            return Fail("a count is larger than the package allows");
        return true;
    }
    bool Fail(const char* reason)
    {
        // The first reason wins, since later failures are only consequences of it. The false
        // answer lets callers write return Fail(...).
        if (!m_Error)
            m_Error = reason;
        return false;
    }
    const char* Error() const { return m_Error ? m_Error : ""; }

  private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    // Kept as a pointer and not copied, so reasons must be string literals: ReadPackage reads one
    // after the reader that reported it is gone.
    const char* m_Error = nullptr;
};

void WriteShuffle(Writer& writer, const PKShuffle& shuffle)
{
    for (const PKShuffleEntry& entry : shuffle.channels)
    {
        writer.U32(entry.sourceUID);
        writer.I32(entry.channel);
        writer.F32(entry.scale);
        writer.F32(entry.bias);
    }
    writer.I32(shuffle.useMapping);
}

bool ReadShuffle(Reader& reader, PKShuffle& shuffle)
{
    for (PKShuffleEntry& entry : shuffle.channels)
    {
        if (!reader.U32(entry.sourceUID) || !reader.I32(entry.channel) || !reader.F32(entry.scale) ||
            !reader.F32(entry.bias))
            return false;
        if (entry.channel < 0 || entry.channel > 3)
            return reader.Fail("a shuffle entry names a channel outside 0-3");
    }
    return reader.I32(shuffle.useMapping);
}

// Fills the graph in file order: inputs, nodes, outputs. Nodes have to be complete before the
// outputs, whose node indices are checked against them. On failure the graph stays partly filled,
// and ReadPackage discards it.
bool ReadGraph(Reader& reader, Graph& graph)
{
    uint32_t count;
    if (!reader.String(graph.name) || !reader.Count(count, kMaxEntries))
        return false;
    graph.inputs.resize(count);
    for (GraphInput& input : graph.inputs)
    {
        if (!reader.U32(input.uid) || !reader.I32(input.type) || !reader.String(input.name))
            return false;
        for (float& value : input.value)
            if (!reader.F32(value))
                return false;
    }
    if (!reader.Count(count, kMaxEntries))
        return false;
    graph.nodes.resize(count);
    for (size_t n = 0; n < graph.nodes.size(); ++n)
    {
        Node& node = graph.nodes[n];
        if (!reader.U32(node.op))
            return false;
        if (node.op >= kOpCount)
            return reader.Fail("a node has an unknown generator");
        // The bound is the node's own index: node 2 may take -1, 0 or 1, and node 0 only -1.
        for (int32_t& source : node.sources)
        {
            if (!reader.I32(source))
                return false;
            // Sources come before their users, so evaluation never loops.
            if (source < -1 || source >= static_cast<int32_t>(n))
                return reader.Fail("a node takes a source that is not an earlier node");
        }
        for (float& param : node.params)
            if (!reader.F32(param))
                return false;
        uint32_t bindings;
        // At most one binding for each of the eight parameters' worth of entries; the count is
        // limited, but repeated parameters are not refused.
        if (!reader.Count(bindings, 8))
            return false;
        node.bindings.resize(bindings);
        for (ParamBinding& binding : node.bindings)
        {
            if (!reader.U32(binding.param) || !reader.U32(binding.inputUID) || !reader.U32(binding.component))
                return false;
            if (binding.param > 7 || binding.component > 3)
                return reader.Fail("a parameter binding is out of range");
        }
    }
    if (!reader.Count(count, kMaxEntries))
        return false;
    graph.outputs.resize(count);
    for (GraphOutput& output : graph.outputs)
    {
        if (!reader.U32(output.uid) || !reader.I32(output.node) || !reader.U32(output.grayscale))
            return false;
        // Negative indices are refused first, and a graph without nodes can therefore have no
        // outputs.
        if (output.node < 0 || output.node >= static_cast<int32_t>(graph.nodes.size()))
            return reader.Fail("an output names a node the graph does not have");
    }
    return true;
}
} // namespace

void WritePackage(const Package& package, std::vector<uint8_t>& out)
{
    // Whatever the vector held is dropped, so a buffer can be reused from one write to the next.
    out.clear();
    Writer writer(out);
    // U32 writes the low byte first, so the four characters land in the order they have in kMagic.
    writer.U32(static_cast<uint32_t>(kMagic[0]) | static_cast<uint32_t>(kMagic[1]) << 8 |
               static_cast<uint32_t>(kMagic[2]) << 16 | static_cast<uint32_t>(kMagic[3]) << 24);
    writer.U32(kPackageVersion);
    writer.U32(package.linked ? 1u : 0u);
    writer.U32(static_cast<uint32_t>(package.graphs.size()));
    for (const Graph& graph : package.graphs)
    {
        writer.String(graph.name);
        writer.U32(static_cast<uint32_t>(graph.inputs.size()));
        for (const GraphInput& input : graph.inputs)
        {
            writer.U32(input.uid);
            writer.I32(input.type);
            writer.String(input.name);
            for (float value : input.value)
                writer.F32(value);
        }
        writer.U32(static_cast<uint32_t>(graph.nodes.size()));
        for (const Node& node : graph.nodes)
        {
            writer.U32(node.op);
            for (int32_t source : node.sources)
                writer.I32(source);
            for (float param : node.params)
                writer.F32(param);
            writer.U32(static_cast<uint32_t>(node.bindings.size()));
            for (const ParamBinding& binding : node.bindings)
            {
                writer.U32(binding.param);
                writer.U32(binding.inputUID);
                writer.U32(binding.component);
            }
        }
        writer.U32(static_cast<uint32_t>(graph.outputs.size()));
        for (const GraphOutput& output : graph.outputs)
        {
            writer.U32(output.uid);
            writer.I32(output.node);
            writer.U32(output.grayscale);
        }
    }
    // ReadPackage looks for the two sections below only when the flag is set, so constants and
    // formatted outputs of an unlinked package are not written.
    if (!package.linked)
        return;
    writer.U32(static_cast<uint32_t>(package.constants.size()));
    for (const ConstantInput& constant : package.constants)
    {
        writer.U32(constant.uid);
        for (int32_t value : constant.values)
            writer.I32(value);
    }
    writer.U32(static_cast<uint32_t>(package.formatted.size()));
    for (const FormattedOutput& output : package.formatted)
    {
        writer.U32(output.uid);
        writer.U32(output.formatCode);
        writer.I32(output.mipmaps);
        WriteShuffle(writer, output.shuffle);
    }
}

bool ReadPackage(const void* data, size_t size, Package& package, std::string* error)
{
    package = Package();
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // This reader only carries the error message out of the block below; the fields are read by
    // body.
    Reader reader(bytes, size);
    bool ok = true;
    uint32_t version = 0, flags = 0, count = 0;
    // The order matters: null and short data are ruled out before memcmp touches four bytes, and
    // size - 4 below cannot wrap.
    if (!bytes || size < 4 || std::memcmp(bytes, kMagic, 4) != 0)
        ok = reader.Fail("the data is not a procedural package");
    else
    {
        Reader body(bytes + 4, size - 4);
        // The chain stops at the first failure, so nothing after the version is interpreted unless
        // the version is known.
        ok = body.U32(version) && (version == kPackageVersion || body.Fail("the package version is not known")) &&
             body.U32(flags) && body.Count(count, kMaxGraphs);
        if (ok)
        {
            package.linked = (flags & 1u) != 0;
            package.graphs.resize(count);
            // The assignment inside the condition is intended: it ends the loop and leaves ok
            // false for the steps after it.
            for (Graph& graph : package.graphs)
                if (!(ok = ReadGraph(body, graph)))
                    break;
        }
        if (ok && package.linked)
        {
            ok = body.Count(count, kMaxEntries);
            if (ok)
                package.constants.resize(count);
            // Here and below, ok guards each read, so after one failure no further entry is
            // consumed and the count is not used.
            for (size_t i = 0; ok && i < package.constants.size(); ++i)
            {
                ok = body.U32(package.constants[i].uid);
                for (int32_t& value : package.constants[i].values)
                    ok = ok && body.I32(value);
            }
            ok = ok && body.Count(count, kMaxEntries);
            if (ok)
                package.formatted.resize(count);
            for (size_t i = 0; ok && i < package.formatted.size(); ++i)
            {
                FormattedOutput& output = package.formatted[i];
                ok = body.U32(output.uid) && body.U32(output.formatCode) && body.I32(output.mipmaps) &&
                     ReadShuffle(body, output.shuffle);
            }
        }
        // Moves body's reason to the outer reader, which has none yet on this path, before body
        // goes out of scope.
        if (!ok)
            reader.Fail(body.Error());
    }
    // The error string is written only on failure; after a success it keeps what the caller had in
    // it.
    if (!ok)
    {
        if (error)
            *error = reader.Error();
        package = Package();
    }
    return ok;
}
} // namespace ProceduralKit
