// Runs the player on damaged copies of a data folder and reports every copy that hangs it or ends it
// other than with exit code 0 or 1 (a crash or an abort).
//   norvo_damaged_data_check --player P --data DIR --work DIR [--seed N] [--count N] [--jobs N]
//                            [--timeout SECONDS] [--frames N] [--load-level INDEX]
// Each copy holds one damage to one of the folder's files, chosen from the seed: a truncation, flipped
// bits, a zeroed range, a bad header word, or a special file (FIFO, folder, link to a device, empty
// file) in its place. Copies that pass are removed; the others stay in the work folder with the
// player's output. Exit code 0 when every copy passed. With --load-level the player also loads that level
// after its first one, so damaged scene files are read too.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// `player`, `data` and `work` have no default, and ParseArguments() refuses to go on while one of
// them is empty.
struct Options
{
    std::string player;
    std::string data;
    std::string work;
    unsigned seed = 24;
    int count = 48;
    int jobs = 3;
    int timeoutSeconds = 30;
    int frames = 3;
    int loadLevel = -1; // -1: the player loads only its first level
};

// One damaged copy and its run. `folder` holds the copy under Data and the player's output in
// player.log; `pid` and `started` are set only when main() launches it.
struct Mutant
{
    int index = 0;
    std::string folder;
    std::string description;
    pid_t pid = -1;
    std::chrono::steady_clock::time_point started;
};

typedef std::vector<char> Bytes;

// A file that cannot be opened reads as empty, so Tail() gives an empty text when there is no log.
Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Applies damage number `kind` to `file` inside a copy; `variant` picks the special file. Returns what
// it did.
std::string Damage(const fs::path& file, int kind, size_t variant, std::mt19937& random)
{
    Bytes bytes = ReadFile(file);
    const size_t size = bytes.size();
    // Gives a number from 0 to bound - 1, and 0 for a bound of 0, which keeps empty files from
    // dividing by zero.
    auto pick = [&](size_t bound) { return bound ? static_cast<size_t>(random() % bound) : 0; };
    char text[128];
    switch (kind)
    {
    case 0:
    {
        // Always shorter than the original unless that was empty: 100 bytes leave 0 to 99.
        const size_t length = pick(size);
        bytes.resize(length);
        std::snprintf(text, sizeof(text), "truncated to %zu bytes", length);
        break;
    }
    case 1:
    {
        // One to eight flips, each drawing its byte and its bit independently.
        const int flips = 1 + static_cast<int>(pick(8));
        for (int i = 0; i < flips && size; ++i)
            bytes[pick(size)] ^= static_cast<char>(1 << pick(8));
        std::snprintf(text, sizeof(text), "%d bits flipped", flips);
        break;
    }
    case 2:
    {
        const size_t at = pick(size);
        // The range is cut at the end of the file: with 1000 bytes, a start at 900 and a drawn
        // length of 200, the last 100 bytes are zeroed.
        const size_t length = std::min(size - at, 1 + pick(256));
        std::fill(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length), 0);
        std::snprintf(text, sizeof(text), "%zu bytes zeroed at %zu", length, at);
        break;
    }
    case 3:
    {
        // Header words: counts, offsets and sizes live near the start of every format here.
        const uint32_t values[] = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, static_cast<uint32_t>(random())};
        // The random entry of the table is drawn whichever value is then picked, so this step uses
        // up the same number of draws each time.
        const uint32_t value = values[pick(5)];
        // The word starts within the first 64 bytes and fits whole: a 10-byte file allows starts 0
        // to 6, and a word at 6 ends on the last byte. The start need not be aligned, hence
        // memcpy. Files under 4 bytes keep their content.
        const size_t at = size >= 4 ? pick(std::min<size_t>(size - 3, 64)) : 0;
        if (size >= 4)
            std::memcpy(&bytes[at], &value, 4);
        std::snprintf(text, sizeof(text), "header word at %zu set to 0x%08X", at, value);
        break;
    }
    default:
    {
        // The name must be free before a FIFO, folder or link can take it. This case also returns
        // early: the WriteFile() after the switch would block on a FIFO that has no reader, or
        // write through the link.
        fs::remove(file);
        const char* const kinds[] = {"a FIFO", "a folder", "a link to /dev/zero", "an empty file"};
        const size_t special = variant % 4;
        if (special == 0)
            mkfifo(file.c_str(), 0600);
        else if (special == 1)
            fs::create_directory(file);
        else if (special == 2)
            fs::create_symlink("/dev/zero", file);
        else
            WriteFile(file, Bytes());
        return std::string("replaced by ") + kinds[special];
    }
    }
    WriteFile(file, bytes);
    return text;
}

// Paths are relative to the folder, so main() can apply them to each copy. They are sorted because
// directory iteration has no fixed order, and main() pairs files with damage by index; without the
// sort a seed would not repeat its run.
std::vector<fs::path> RegularFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), folder));
    std::sort(files.begin(), files.end());
    return files;
}

// Returns in the parent only. The child either becomes the player or leaves through _exit().
pid_t StartPlayer(const Options& options, const Mutant& mutant)
{
    const std::string log = mutant.folder + "/player.log";
    const std::string data = mutant.folder + "/Data";
    const std::string frames = std::to_string(options.frames);
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nothing = open("/dev/null", O_RDONLY);
    // Standard output and error share one open file and so one write position, which keeps either
    // from overwriting the other. Input comes from /dev/null, so a player that reads it gets end
    // of file instead of waiting.
    if (fd >= 0 && nothing >= 0)
    {
        dup2(nothing, 0);
        dup2(fd, 1);
        dup2(fd, 2);
    }
    const std::string level = std::to_string(options.loadLevel);
    if (options.loadLevel >= 0)
        execl(options.player.c_str(), options.player.c_str(), "--frames", frames.c_str(), "--load-level", level.c_str(),
              data.c_str(), static_cast<char*>(nullptr));
    else
        execl(options.player.c_str(), options.player.c_str(), "--frames", frames.c_str(), data.c_str(),
              static_cast<char*>(nullptr));
    // Reached only when execl() failed. 127 is neither 0 nor 1, so main() reports the copy as
    // failed, and _exit() does not flush output buffers inherited from the parent a second time.
    _exit(127);
}

// Keeps at most the last 600 bytes: a log of 1000 is shown from byte 400, a shorter one whole.
std::string Tail(const std::string& path)
{
    Bytes bytes = ReadFile(path);
    const size_t keep = std::min<size_t>(bytes.size(), 600);
    return std::string(bytes.end() - static_cast<long>(keep), bytes.end());
}

bool ParseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--player")
            options.player = value;
        else if (name == "--data")
            options.data = value;
        else if (name == "--work")
            options.work = value;
        else if (name == "--seed")
            options.seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        else if (name == "--count")
            options.count = std::atoi(value);
        else if (name == "--jobs")
            options.jobs = std::max(1, std::atoi(value));
        else if (name == "--timeout")
            options.timeoutSeconds = std::max(1, std::atoi(value));
        else if (name == "--frames")
            options.frames = std::max(0, std::atoi(value));
        else if (name == "--load-level")
            options.loadLevel = std::atoi(value);
        else
            return false;
    }
    // The program name plus whole pairs makes argc odd. An option left without its value is not
    // seen by the loop, but makes argc even and is refused here.
    return !options.player.empty() && !options.data.empty() && !options.work.empty() && argc % 2 == 1;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: %s --player P --data DIR --work DIR [--seed N] [--count N] [--jobs N] "
                     "[--timeout SECONDS] [--frames N] [--load-level INDEX]\n",
                     argv[0]);
        return 2;
    }
    std::error_code ignored;
    // Everything in the work folder goes first, so that whatever is left after the run belongs to
    // this run.
    fs::remove_all(options.work, ignored);
    fs::create_directories(options.work);
    const std::vector<fs::path> files = RegularFiles(options.data);
    if (files.empty())
    {
        std::fprintf(stderr, "no files in %s\n", options.data.c_str());
        return 2;
    }

    // One generator serves all copies in order, so a copy's damage depends on the draws before it.
    // Raising --count therefore keeps the earlier copies as they were, while a changed data folder
    // can shift them.
    std::mt19937 random(options.seed);
    std::vector<Mutant> mutants;
    for (int i = 0; i < options.count; ++i)
    {
        Mutant mutant;
        mutant.index = i;
        mutant.folder = options.work + "/copy" + std::to_string(i);
        std::error_code error;
        fs::create_directories(mutant.folder, error);
        fs::copy(options.data, mutant.folder + "/Data", fs::copy_options::recursive, error);
        if (error)
        {
            std::fprintf(stderr, "cannot copy %s: %s\n", options.data.c_str(), error.message().c_str());
            return 2;
        }
        const fs::path& file = files[static_cast<size_t>(i) % files.size()];
        // Every file gets every kind of damage in turn, and every special file in turn.
        const size_t round = static_cast<size_t>(i) / files.size();
        const int kind = static_cast<int>(round % 5);
        mutant.description =
            file.string() + " " + Damage(mutant.folder + "/Data/" + file.string(), kind, round / 5, random);
        mutants.push_back(mutant);
    }

    int passed = 0;
    int failed = 0;
    int endedWithOne = 0;
    size_t next = 0;
    // Points into `mutants`, which is complete by now and must not grow while players run, or the
    // pointers would dangle.
    std::vector<Mutant*> running;
    while (next < mutants.size() || !running.empty())
    {
        while (next < mutants.size() && static_cast<int>(running.size()) < options.jobs)
        {
            Mutant& mutant = mutants[next++];
            mutant.started = std::chrono::steady_clock::now();
            mutant.pid = StartPlayer(options, mutant);
            running.push_back(&mutant);
        }
        // `i` moves on only past a player that is still running; erasing a finished one brings the
        // next into its place.
        for (size_t i = 0; i < running.size();)
        {
            Mutant& mutant = *running[i];
            int status = 0;
            const pid_t done = waitpid(mutant.pid, &status, WNOHANG);
            const bool late =
                std::chrono::steady_clock::now() - mutant.started > std::chrono::seconds(options.timeoutSeconds);
            // A player that has ended is judged by its status even when it is seen after the
            // limit; only one still running counts as hung.
            if (done == 0 && !late)
            {
                ++i;
                continue;
            }
            std::string verdict;
            if (done == 0)
            {
                kill(mutant.pid, SIGKILL);
                // SIGKILL cannot be caught, so this wait ends soon, and it collects the process so
                // that no zombie stays behind.
                waitpid(mutant.pid, &status, 0);
                verdict = "hung (killed after " + std::to_string(options.timeoutSeconds) + " s)";
            }
            else if (WIFSIGNALED(status))
                verdict = std::string("crashed with signal ") + strsignal(WTERMSIG(status));
            else if (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 1)
                verdict = "exited with code " + std::to_string(WEXITSTATUS(status));
            if (verdict.empty())
            {
                ++passed;
                endedWithOne += WEXITSTATUS(status) == 1 ? 1 : 0;
                // Removing the folder takes away a link to /dev/zero itself and does not follow
                // it.
                fs::remove_all(mutant.folder, ignored);
            }
            else
            {
                ++failed;
                std::printf("copy %d (%s): %s\n%s\n", mutant.index, mutant.description.c_str(), verdict.c_str(),
                            Tail(mutant.folder + "/player.log").c_str());
            }
            running.erase(running.begin() + static_cast<long>(i));
        }
        // A short rest between rounds, so that waiting for the players does not take up a
        // processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::printf("damaged data: %d copies ran on, %d ended with code 1\n", passed - endedWithOne, endedWithOne);
    std::printf("damaged data: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
