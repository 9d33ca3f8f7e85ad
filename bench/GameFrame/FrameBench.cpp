// The frame benches' shared running, timing and comparing (see FrameBench.h).
#include "bench/GameFrame/FrameBench.h"

#include <dirent.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{
// The on-CPU seconds of one of the process's threads so far.
double ThreadSeconds(pid_t pid, pid_t thread)
{
    // The first number in schedstat is the thread's run time in nanoseconds. A file that cannot be
    // opened or parsed counts as 0 seconds.
    FILE* stat =
        std::fopen(("/proc/" + std::to_string(pid) + "/task/" + std::to_string(thread) + "/schedstat").c_str(), "r");
    unsigned long long ns = 0;
    if (stat && std::fscanf(stat, "%llu", &ns) != 1)
        ns = 0;
    if (stat)
        std::fclose(stat);
    return double(ns) * 1e-9;
}

// The on-CPU seconds of all the process's threads so far.
double ProcessThreadsSeconds(pid_t pid)
{
    // Each entry of the task folder is one live thread, so the sum covers the threads that exist
    // at the moment of the walk. A folder that cannot be opened gives 0.
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    double total = 0.0;
    while (dirent* entry = dir ? readdir(dir) : nullptr)
    {
        // Skips "." and ".."; the other names are thread ids.
        if (entry->d_name[0] == '.')
            continue;
        FILE* stat = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r");
        unsigned long long ns = 0;
        if (stat && std::fscanf(stat, "%llu", &ns) == 1)
            total += double(ns) * 1e-9;
        if (stat)
            std::fclose(stat);
    }
    if (dir)
        closedir(dir);
    return total;
}

double Clock(clockid_t clock)
{
    timespec now;
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
} // namespace

// mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer, and the
// same string is then the result.
std::string FrameBenchScratch(const std::string& prefix)
{
    std::string folder = "/tmp/" + prefix + "-XXXXXX";
    return mkdtemp(&folder[0]) ? folder : "";
}

// Only names the home folder inside scratch; nothing is created here.
std::vector<std::string> FreshHome(const std::string& scratch)
{
    return {"HOME=" + scratch + "/home-" + std::to_string(std::rand()), "LANGUAGE=en"};
}

// The child becomes the player with its output on a pipe, and the parent reads that pipe line by
// line, sampling the child's /proc entries at each checkpoint. The pipe's end of file ends the
// loop, and only then is the child reaped, so its pid cannot pass to another process while it is
// being sampled.
bool RunPlayer(const PlayerRun& run, std::map<long, CpuSeconds>& checkpoints)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0)
    {
        // Standard output and standard error share the pipe, so a checkpoint line is seen on
        // either.
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        // putenv keeps the pointer it is given, so the strings must live until execv; they belong
        // to run, which does.
        for (const std::string& variable : run.environment)
            putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> argv;
        for (const std::string& argument : run.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // execv needs the list closed by a null pointer. It takes argv[0] as a path and does not
        // search PATH.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit leaves alone the exit handlers and unflushed stdio
        // buffers copied from the parent, and the 127 makes the parent return false.
        _exit(127);
    }
    // While the parent held a write end of its own, fgets would never see the end of the output.
    close(pipeEnds[1]);
    FILE* output = fdopen(pipeEnds[0], "r");
    char line[4096];
    while (output && std::fgets(line, sizeof line, output))
    {
        long frame = 0;
        // The main thread's id equals the process id, hence ThreadSeconds(pid, pid). The line must
        // begin with the word, and a repeated frame number replaces the earlier sample.
        if (std::sscanf(line, "Checkpoint %ld", &frame) == 1)
            checkpoints[frame] = {ProcessThreadsSeconds(pid), ThreadSeconds(pid, pid), WallSeconds()};
    }
    if (output)
        std::fclose(output);
    int status = 0;
    waitpid(pid, &status, 0);
    return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// With first 300 and last 430, say 1.40 s pass between those checkpoints and 0.11 s from 430 to
// 431. That leaves 1.29 s over 129 frames, 0.010 s each. part picks the clock compared, and last
// must be at least first + 2 for the divisor to be positive.
double StretchFrameSeconds(long first, long last, const std::map<long, CpuSeconds>& checkpoints,
                           double CpuSeconds::*part)
{
    const auto start = checkpoints.find(first), end = checkpoints.find(last), after = checkpoints.find(last + 1);
    if (start == checkpoints.end() || end == checkpoints.end() || after == checkpoints.end())
        return -1.0;
    const double timed = end->second.*part - start->second.*part;
    const double frameAndShot = after->second.*part - end->second.*part;
    return (timed - frameAndShot) / double(last - first - 1);
}

CpuSeconds ProcessSeconds()
{
    // In the order of CpuSeconds' fields: all, main, wall. The second is the calling thread's
    // clock, so it is the main thread's only when called from there.
    return {Clock(CLOCK_PROCESS_CPUTIME_ID), Clock(CLOCK_THREAD_CPUTIME_ID), Clock(CLOCK_MONOTONIC)};
}

double WallSeconds()
{
    return Clock(CLOCK_MONOTONIC);
}

// Sorts its own copy, so the caller's order stays. 3, 1, 2 gives 2, and 1, 2, 3, 4 gives 2.5. At
// least one value is needed.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Needs a current GL context; a text that does not compile gives 0, which is never a shader's
// name.
GLuint CompileShader(GLenum kind, const char* text)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

std::vector<uint8_t> ReadScreenshot(const std::string& path, int width, int height)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> pixels;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return pixels;
    // Set after the header is read, which fills in the file's own format, so that libpng converts
    // to RGBA. PNG_IMAGE_SIZE depends on the format and must come after it.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (image.width != unsigned(width) || image.height != unsigned(height) ||
        !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        pixels.clear();
    png_image_free(&image);
    return pixels;
}

double MatchingShare(const std::vector<uint8_t>& shown, int width, int height, const std::string& plainPath,
                     bool opaque)
{
    std::vector<uint8_t> drawn(size_t(width) * height * 4);
    // An empty or differently sized screenshot matches nothing, and no picture is written.
    if (shown.size() != drawn.size())
        return 0.0;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
    const size_t row = size_t(width) * 4;
    // Only the written copy is made opaque; the comparison reads drawn.
    std::vector<uint8_t> written = drawn;
    if (opaque)
        for (size_t i = 3; i < written.size(); i += 4)
            written[i] = 255;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = unsigned(width);
    image.height = unsigned(height);
    image.format = PNG_FORMAT_RGBA;
    // glReadPixels gives the bottom row first; the negative stride makes libpng write the rows
    // from the last to the first, so the file is upright.
    png_image_write_to_file(&image, plainPath.c_str(), 0, written.data(), -png_int_32(row), nullptr);
    size_t matching = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* a = &shown[size_t(y) * row + size_t(x) * 4];
            // The screenshot is top row first and the read-back bottom first: at height 640, row 0
            // of one is compared with row 639 of the other.
            const uint8_t* b = &drawn[size_t(height - 1 - y) * row + size_t(x) * 4];
            bool near = true;
            // Alpha is left out. A channel of 100 against 108 still matches, against 109 it does
            // not.
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(int(a[c]) - int(b[c])) <= 8;
            matching += near ? 1 : 0;
        }
    return double(matching) / (double(width) * height);
}

// Leaves its framebuffer bound, so a caller that wants the former one must bind it again. Depth
// and stencil share one renderbuffer, attached to both points at once.
DepthStencilSurface::DepthStencilSurface(int width, int height)
{
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glGenRenderbuffers(2, m_Buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Buffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Buffers[1]);
    m_Complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// The context the names were made in must still be current here.
DepthStencilSurface::~DepthStencilSurface()
{
    glDeleteRenderbuffers(2, m_Buffers);
    glDeleteFramebuffers(1, &m_Framebuffer);
}
