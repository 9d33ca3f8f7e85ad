// Writes the sample "mainData" into the folder given on the command line; with the scripting bridge
// built, it carries the scripting manager listing the engine assembly.
#include <cstdio>
#include <string>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "tools/Player/SampleMainData.h"
#ifdef NORVO_PLAYER_HAS_SCRIPTING
#include "Runtime/Mono/ScriptClasses/MonoClasses.h"
#include "tools/Player/SampleScriptingData.h"
#endif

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
    SampleMainDataOptions options;
#ifdef NORVO_PLAYER_HAS_SCRIPTING
    options.registerClasses = &RegisterMonoClasses;
    options.prepareManager = &PrepareSampleScriptingManager;
#endif
    if (!WriteSampleMainData(AppendPathName(folder, "mainData"), options))
    {
        std::fprintf(stderr, "cannot write %s/mainData\n", folder.c_str());
        return 1;
    }
    return 0;
}
