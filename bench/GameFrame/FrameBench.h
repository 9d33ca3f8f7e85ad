#pragma once
// What the frame benches (GameFrameBench.cpp, ValleyFrameBench.cpp) share: running the player as it ships
// and timing the CPU of its threads between its checkpoint lines, the plain program's own CPU time, the
// surface the plain program draws on, and the comparison of its pictures with the player's screenshots.
#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A scratch folder of the run's own, "/tmp/<prefix>-XXXXXX"; empty when none could be made.
std::string FrameBenchScratch(const std::string& prefix);

// CPU seconds so far: all the threads', and the main thread's alone (the engine's, and the driver's
// front end: vertex work and the handing of draws to the rasterizer's threads); and the monotonic clock's.
struct CpuSeconds
{
    double all = 0, main = 0, wall = 0;
};

struct PlayerRun
{
    std::vector<std::string> arguments;
    std::vector<std::string> environment; // added to this process's
};

// A fresh home each run (the save of one run would start the next one elsewhere) and the English texts.
std::vector<std::string> FreshHome(const std::string& scratch);

// Runs the player to its end; at each "Checkpoint N" line, the CPU seconds of its threads so far (keyed
// by N). False when it did not start or did not exit with 0.
bool RunPlayer(const PlayerRun& run, std::map<long, CpuSeconds>& checkpoints);

// The CPU per timed frame of a stretch from the checkpoints at its first and last frames and the one
// after: the stretch ends with the screenshot of its last frame, which the frame after times with one
// frame, so both are taken off and one frame less counted. Below 0 when a checkpoint is missing.
double StretchFrameSeconds(long first, long last, const std::map<long, CpuSeconds>& checkpoints,
                           double CpuSeconds::*part);

// This process's CPU seconds so far.
CpuSeconds ProcessSeconds();

// Seconds of the monotonic clock.
double WallSeconds();

double Median(std::vector<double> values);

GLuint CompileShader(GLenum kind, const char* text);

// The screenshot's pixels, top row first, RGBA8; empty when it cannot be read or is not width x height.
std::vector<uint8_t> ReadScreenshot(const std::string& path, int width, int height);

// The share of pixels of the picture in the framebuffer bound for reading that match the screenshot's
// (within a few steps per channel); the picture is written to plainPath for a person to compare, with
// its alpha made opaque where asked.
double MatchingShare(const std::vector<uint8_t>& shown, int width, int height, const std::string& plainPath,
                     bool opaque);

// A colour buffer and a packed depth-stencil buffer, as the player's display surface has.
class DepthStencilSurface
{
  public:
    DepthStencilSurface(int width, int height);
    ~DepthStencilSurface();
    DepthStencilSurface(const DepthStencilSurface&) = delete;
    DepthStencilSurface& operator=(const DepthStencilSurface&) = delete;

    bool Complete() const { return m_Complete; }
    GLuint Framebuffer() const { return m_Framebuffer; }

  private:
    GLuint m_Framebuffer = 0;
    GLuint m_Buffers[2] = {};
    bool m_Complete = false;
};
