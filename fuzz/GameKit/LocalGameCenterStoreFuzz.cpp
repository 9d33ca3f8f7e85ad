// Feeds arbitrary bytes to the local Game Center's store: the bytes stand as "GameCenter.dat" in a
// fresh folder, the service loads them, then answers the requests a game makes after signing in and
// saves again. Whatever the file, loading may refuse it but never read outside it, and every request
// still completes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/GameKit/LocalGameCenter.h"

namespace
{
std::string s_Folder;

void WriteStore(const uint8_t* data, size_t size)
{
    std::ofstream file(s_Folder + "GameCenter.dat", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Every request a signed-in game makes; each must complete.
int Exercise(LocalGameCenter& center)
{
    int completed = 0;
    center.Authenticate([&](bool) { ++completed; });
    center.LoadAchievements([&](std::vector<GKAchievementInfo>, bool) { ++completed; });
    GKLeaderboardQuery query;
    query.category = "score";
    center.LoadScores(query, [&](GKLeaderboardResult, bool) { ++completed; });
    GKAchievementInfo achievement;
    achievement.identifier = "first";
    achievement.percentComplete = 50.0;
    center.ReportAchievement(achievement, [&](bool) { ++completed; });
    center.ReportScore("score", 1234, [&](bool) { ++completed; });
    center.Drain();
    return completed;
}

void WriteSeeds(const std::string& directory)
{
    const auto save = [&](const std::string& name)
    {
        std::ifstream file(s_Folder + "GameCenter.dat", std::ios::binary);
        FuzzSupport::WriteSeed(
            directory, name,
            std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    };
    std::remove((s_Folder + "GameCenter.dat").c_str());
    {
        LocalGameCenter center(s_Folder, LocalGameCenter::Setup());
        Exercise(center);
    }
    save("one-achievement-one-score");
    {
        LocalGameCenter center(s_Folder, LocalGameCenter::Setup());
        Exercise(center);
        center.ReportScore("other", -5, [](bool) {});
        center.Drain();
    }
    save("scores-in-two-boards");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    char pattern[] = "/tmp/norvo-gamecenter-fuzz-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder)
        std::abort();
    s_Folder = std::string(folder) + "/";
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteStore(data, size);
    LocalGameCenter center(s_Folder, LocalGameCenter::Setup());
    FuzzSupport::Require(Exercise(center) == 5);
    return 0;
}
