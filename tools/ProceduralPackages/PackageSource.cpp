/*
 * Compiles a line-based text into a package of node graphs and, on request, into its bytes. Each
 * line loses its # comment, is split at white space and goes to one Compiler, which acts on the
 * first word and adds to the graph opened last. Names are resolved to node indices and input UIDs
 * as they are read, so everything must be declared above its first use. The first bad line ends
 * the run with its number and a reason.
 */
#include "tools/ProceduralPackages/PackageSource.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "Platform/ProceduralKit/PackageFormat.h"

using namespace ProceduralKit;

namespace
{
// Maps a generator's name to its opcode and parameter names. A name's position is its slot in
// Node::params, so the order matters: "seed" of "noise" is written to params[1].
const std::map<std::string, std::pair<uint32_t, std::vector<std::string>>>& Generators()
{
    static const std::map<std::string, std::pair<uint32_t, std::vector<std::string>>> table = {
        {"constant", {kOpConstant, {"r", "g", "b", "a"}}},
        {"noise", {kOpNoise, {"cells", "seed", "octaves"}}},
        {"gradient", {kOpGradient, {"axis", "from", "to"}}},
        {"checker", {kOpChecker, {"cells"}}},
        {"blend", {kOpBlend, {"amount"}}},
        {"mix", {kOpChannelMix, {"r", "g", "b", "a", "ro", "go", "bo", "ao"}}},
        {"image", {kOpImage, {"image"}}},
    };
    return table;
}

const std::map<std::string, int>& InputTypes()
{
    static const std::map<std::string, int> table = {
        {"float", kPKInputFloat1},  {"float2", kPKInputFloat2}, {"float3", kPKInputFloat3},
        {"float4", kPKInputFloat4}, {"int", kPKInputInteger1},  {"int2", kPKInputInteger2},
        {"int3", kPKInputInteger3}, {"int4", kPKInputInteger4}, {"image", kPKInputImage},
    };
    return table;
}

// Accepts the text only if strtof consumes all of it, so "0.5x" and an empty string fail. The
// value is overwritten even then, so use it only on success.
bool Number(const std::string& text, float& value)
{
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

// Base 0 lets the prefix choose the notation: "16", "0x10" and "020" all give 16.
bool Unsigned(const std::string& text, uint32_t& value)
{
    char* end = nullptr;
    unsigned long parsed = std::strtoul(text.c_str(), &end, 0);
    value = static_cast<uint32_t>(parsed);
    return !text.empty() && end && *end == '\0' && parsed <= 0xffffffffUL;
}

// State carried from line to line. It writes straight into the caller's package, and nodeNames
// covers the current graph only.
struct Compiler
{
    Package& package;
    std::map<std::string, int> nodeNames;
    std::string reason;

    // Ask again for each statement: adding a graph may move the vector's elements and leave an
    // older pointer dangling.
    Graph* Current() { return package.graphs.empty() ? nullptr : &package.graphs.back(); }

    bool Fail(const std::string& text)
    {
        reason = text;
        return false;
    }

    bool Statement(const std::vector<std::string>& words)
    {
        const std::string& keyword = words[0];
        if (keyword == "graph")
        {
            if (words.size() != 2)
                return Fail("graph takes one name");
            package.graphs.emplace_back();
            package.graphs.back().name = words[1];
            // Node indices restart at 0 in each graph, so a name kept from the previous one would
            // point at the wrong node.
            nodeNames.clear();
            return true;
        }
        Graph* graph = Current();
        if (!graph)
            return Fail("a graph statement must come first");
        if (keyword == "input")
            return Input(*graph, words);
        if (keyword == "node")
            return NodeStatement(*graph, words);
        if (keyword == "output")
        {
            GraphOutput output;
            if (words.size() < 3 || words.size() > 4 || !Unsigned(words[1], output.uid))
                return Fail("output takes a UID, a node and optionally grey");
            auto node = nodeNames.find(words[2]);
            if (node == nodeNames.end())
                return Fail("unknown node " + words[2]);
            output.node = node->second;
            output.grayscale = words.size() == 4 && words[3] == "grey" ? 1u : 0u;
            graph->outputs.push_back(output);
            return true;
        }
        return Fail("unknown statement " + keyword);
    }

    bool Input(Graph& graph, const std::vector<std::string>& words)
    {
        GraphInput input;
        // The upper limit of 8 words also keeps i - 4 below within the four values; the size tests
        // come first so that words[1] exists when it is parsed.
        if (words.size() < 4 || words.size() > 8 || !Unsigned(words[1], input.uid))
            return Fail("input takes a UID, a name, a type and up to four values");
        input.name = words[2];
        auto type = InputTypes().find(words[3]);
        if (type == InputTypes().end())
            return Fail("unknown input type " + words[3]);
        input.type = type->second;
        for (size_t i = 4; i < words.size(); ++i)
            if (!Number(words[i], input.value[i - 4]))
                return Fail("bad value " + words[i]);
        graph.inputs.push_back(input);
        return true;
    }

    bool NodeStatement(Graph& graph, const std::vector<std::string>& words)
    {
        if (words.size() < 3)
            return Fail("node takes a name and a generator");
        auto generator = Generators().find(words[2]);
        if (generator == Generators().end())
            return Fail("unknown generator " + words[2]);
        Node node;
        node.op = generator->second.first;
        const std::vector<std::string>& names = generator->second.second;
        for (size_t i = 3; i < words.size(); ++i)
        {
            const size_t equals = words[i].find('=');
            if (equals == std::string::npos)
                return Fail("expected key=value, not " + words[i]);
            const std::string key = words[i].substr(0, equals), value = words[i].substr(equals + 1);
            // These three keys link nodes instead of setting parameters, and fill source slots 0,
            // 1 and 2.
            if (key == "src" || key == "over" || key == "mask")
            {
                // The node being read is not yet in nodeNames, so a source always has a lower
                // index and the graph cannot contain a cycle.
                auto source = nodeNames.find(value);
                if (source == nodeNames.end())
                    return Fail("unknown node " + value);
                node.sources[key == "src" ? 0 : key == "over" ? 1 : 2] = source->second;
                continue;
            }
            int param = -1;
            // "p0" to "p7" address a slot directly, whether or not the generator has a name for
            // it.
            if (key.size() == 2 && key[0] == 'p' && key[1] >= '0' && key[1] <= '7')
                param = key[1] - '0';
            for (size_t n = 0; n < names.size(); ++n)
                if (names[n] == key)
                    param = static_cast<int>(n);
            if (param < 0)
                return Fail("unknown parameter " + key);
            // A value such as "@tint.2" binds the parameter to component 2 of the input "tint";
            // without a dot the component is 0. The name ends at the first dot.
            if (!value.empty() && value[0] == '@')
            {
                const size_t dot = value.find('.');
                const std::string inputName = value.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
                uint32_t component = 0;
                if (dot != std::string::npos && (!Unsigned(value.substr(dot + 1), component) || component > 3))
                    return Fail("bad component in " + value);
                // The search runs to the end, so among inputs of the same name the last one wins.
                const GraphInput* input = nullptr;
                for (const GraphInput& candidate : graph.inputs)
                    if (candidate.name == inputName)
                        input = &candidate;
                if (!input)
                    return Fail("unknown input " + inputName);
                // The binding stores the input's UID, not its position; params[param] is left as
                // it was.
                node.bindings.push_back({static_cast<uint32_t>(param), input->uid, component});
            }
            else if (!Number(value, node.params[param]))
                return Fail("bad number " + value);
        }
        // Taken before push_back, the size is the index the node is about to get. Reusing a name
        // redirects later lines only, as links already made hold indices.
        nodeNames[words[1]] = static_cast<int>(graph.nodes.size());
        graph.nodes.push_back(node);
        return true;
    }
};
} // namespace

// The package is reset first and filled as lines are read, so after a failure it may hold the
// statements before the bad line. The error is written only on failure.
bool CompileProceduralPackage(const std::string& source, Package& package, std::string& error)
{
    package = Package();
    Compiler compiler{package, {}, {}};
    std::istringstream lines(source);
    std::string line;
    // Blank and comment lines are counted too, so the reported number matches the source text.
    for (int number = 1; std::getline(lines, line); ++number)
    {
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;)
            words.push_back(word);
        // Statement reads words[0] unchecked and relies on this test.
        if (words.empty())
            continue;
        if (!compiler.Statement(words))
        {
            error = "line " + std::to_string(number) + ": " + compiler.reason;
            return false;
        }
    }
    if (package.graphs.empty())
    {
        error = "the source has no graph";
        return false;
    }
    return true;
}

// The bytes are written only after the whole source compiles; a failure leaves them untouched.
bool CompileProceduralPackage(const std::string& source, std::vector<uint8_t>& bytes, std::string& error)
{
    Package package;
    if (!CompileProceduralPackage(source, package, error))
        return false;
    WritePackage(package, bytes);
    return true;
}
