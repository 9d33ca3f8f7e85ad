// Makes one damaged copy of a data folder: the folder is copied, then bytes of one of its files are
// overwritten where a byte pattern first occurs, so a test names its damage by what it hits (a field
// beside known values, a record's magic) rather than by an offset that moves with the data.
//   norvo_damaged_copy --data DIR --to DIR --file NAME --find HEX --at OFFSET --write HEX
// OFFSET counts from the start of the first occurrence of --find and may be negative. Exit code 0 when
// the copy was made and patched; 1 with a message otherwise (the pattern missing included).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
bool ParseHex(const std::string& text, std::vector<unsigned char>& bytes)
{
    if (text.empty() || text.size() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2)
    {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long value = std::strtol(pair.c_str(), &end, 16);
        if (*end != '\0')
            return false;
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "norvo_damaged_copy: %s\n", message.c_str());
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    std::string data, to, file, find, write, at;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--data")
            data = value;
        else if (name == "--to")
            to = value;
        else if (name == "--file")
            file = value;
        else if (name == "--find")
            find = value;
        else if (name == "--at")
            at = value;
        else if (name == "--write")
            write = value;
        else
            return Fail("unknown option " + name);
    }
    std::vector<unsigned char> pattern, replacement;
    char* end = nullptr;
    const long offset = std::strtol(at.c_str(), &end, 10);
    if (data.empty() || to.empty() || file.empty() || at.empty() || *end != '\0' || !ParseHex(find, pattern) ||
        !ParseHex(write, replacement))
        return Fail("usage: --data DIR --to DIR --file NAME --find HEX --at OFFSET --write HEX");

    std::error_code error;
    fs::remove_all(to, error);
    fs::create_directories(fs::path(to).parent_path(), error);
    fs::copy(data, to, fs::copy_options::recursive, error);
    if (error)
        return Fail("cannot copy " + data + " to " + to + ": " + error.message());
    const fs::path path = fs::path(to) / file;
    std::vector<unsigned char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return Fail("cannot read " + path.string());
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    if (found == bytes.end())
        return Fail("pattern " + find + " not in " + path.string());
    const long start = static_cast<long>(found - bytes.begin()) + offset;
    if (start < 0 || start + static_cast<long>(replacement.size()) > static_cast<long>(bytes.size()))
        return Fail("the patch falls outside " + path.string());
    std::copy(replacement.begin(), replacement.end(), bytes.begin() + start);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        return Fail("cannot write " + path.string());
    return 0;
}
