// norvo_procedural_package_tool <source.txt> <package.npkg>: compiles one procedural package source.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/ProceduralPackages/PackageSource.h"

// Exits with 2 for a wrong argument count and 1 when the source cannot be opened or compiled or
// the package cannot be opened for writing.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <source> <package>\n", argv[0]);
        return 2;
    }
    std::ifstream input(argv[1]);
    if (!input)
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream source;
    source << input.rdbuf();
    std::vector<uint8_t> bytes;
    std::string error;
    if (!CompileProceduralPackage(source.str(), bytes, error))
    {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // Opened only once the source has compiled, so a failed compile leaves an existing package as
    // it was.
    std::ofstream output(argv[2], std::ios::binary);
    output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return output ? 0 : 1;
}
