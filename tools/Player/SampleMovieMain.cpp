// Writes a short clip in the project's own video clip format: the test clip of turning colour
// quadrants, for the sample's intro movies.
//   norvo_sample_movie_tool <file> <width> <height> <frame count> <frames per second>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/AVFoundation/VideoClip.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::fprintf(stderr, "usage: %s <file> <width> <height> <frame count> <frames per second>\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    const int frames = std::atoi(argv[4]), rate = std::atoi(argv[5]);
    if (width < 2 || height < 2 || width > int(kVideoClipMaxSide) || height > int(kVideoClipMaxSide) || frames < 1 ||
        rate < 1)
    {
        std::fprintf(stderr,
                     "a clip needs a size of 2 to %u pixels a side, one frame or more and a rate of 1 or more\n",
                     kVideoClipMaxSide);
        return 2;
    }
    const std::string path = argv[1];
    const std::string folder = RemoveLastPathComponent(path);
    if (!folder.empty() && !IsDirectory(folder) && !CreateDirectoryRecursive(folder))
    {
        std::fprintf(stderr, "cannot create %s\n", folder.c_str());
        return 1;
    }
    if (!WriteVideoClip(path, MakeTestClip(width, height, frames, rate)))
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
