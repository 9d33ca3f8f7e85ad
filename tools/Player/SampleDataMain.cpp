// Writes the sample "mainData" into the folder given on the command line.
#include <cstdio>
#include <string>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "tools/Player/SampleMainData.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    if (!IsDirectory(folder) && !CreateDirectoryRecursive(folder))
    {
        std::fprintf(stderr, "cannot create %s\n", folder.c_str());
        return 1;
    }
    if (!WriteSampleMainData(AppendPathName(folder, "mainData")))
    {
        std::fprintf(stderr, "cannot write %s/mainData\n", folder.c_str());
        return 1;
    }
    return 0;
}
