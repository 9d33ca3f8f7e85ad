// The valley sample's whole frame (the terrain showcase: splat patches, the base map beyond 40 m, mesh
// and billboard trees, waving grass, the crate, the sun's shadow map the ground and the trees read) on the software
// rasterizer, against a plain GLES program making only the draws a player sees of the same frames. Both sides run on
// Mesa's llvmpipe at 960x640 and count the CPU time of every thread of their process (the rasterizer's threads
// included), in turn, in one run:
// - the player: the valley's data folder played headless, the camera at rest over the hill after the
//   showcase has reshaped it; its frames are timed as the sum of the on-CPU time of all its threads
//   between the first and last checkpoint lines, less the screenshot the stretch ends with (a third
//   checkpoint on the next frame times one frame and one screenshot, which is taken off, one frame less
//   counted). It plays on the replay clock, as the game-frame bench's player does: each frame at the time
//   the shell's 30 a second gives it, drawn right after the last, as the plain program draws its own. On
//   the real clock the player sleeps a frame's rest before the next, which then begins on caches the
//   machine's other work has taken and on rasterizer threads woken anew: paced so, the plain program's
//   own frames cost a fifth more, which the ratio would have charged to the engine;
// - the plain program: a surfaceless context in this process making, for as many frames, the seen draws of the
//   captured frames (each shown for an equal share) with the player's own shader programs, textures, uniform values
//   and fixed state: each draw as the player made it (its primitive mode, its indices at their width, its vertices
//   in the player's attribute types), all in one static vertex buffer and one index buffer with a vertex array per
//   draw, one static buffer of the uniform blocks' bytes, uniforms and state set only where they change, each seen
//   clear as the player made it; each frame is flushed and the stretch finished at its end, as the player hands each
//   frame to the rasterizer and never waits for it. (Finishing every frame cost the plain program about 0.6 ms of
//   CPU a frame, its rasterizer threads put to sleep and woken anew each time, and the terrain's strips drawn as
//   lists of their triangles' corners about 0.2 ms of vertex work on its main thread.) Seen: the draws into a
//   framebuffer whose texture a seen draw samples, and the draws and clears into the screen less each without which
//   the picture stays the same to the last bit (a draw wholly hidden behind others, the frame-start clear that the
//   camera's own clear makes again); a shadow map no seen draw reads is not seen;
// - beside it, where the time goes: the plain program making every captured draw and clear, seen or not
//   (the draws wholly hidden behind others); the player over it is the engine's own cost.
// The frames come from a first, untimed run of the player with the scene-frame capture preloaded
// (SceneFrameCapture.cpp), which records the frames it reads back. The plain program's picture of each is
// compared with the player's screenshot of it; no ratio is printed when they differ.
// Prints each round's figures, then the median and the lowest ratio against the goal (1.3).
// With --window (on the X display DISPLAY names), then the same in windows, both sides held to the same four
// cores, in turn: the player played in a window on the real clock asked for 60 frames a second, against the
// plain program making the seen draws in a window of its own, paced as the player's display link paces it
// (each frame on the next tick of a 60 a second clock), each frame shown with a swap; the wall time a frame
// of the player over the plain program's, against its goal (1.05). A frame rate alone would say more of the
// machine's load than of the engine.
//
//     norvo_valley_frame_bench [--rounds N] [--window]
#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Tests/Support/GLES/HeadlessGLContext.h"
#include "bench/GameFrame/FrameBench.h"
#include "bench/GameFrame/FrameBenchWindow.h"
#include "bench/GameFrame/SceneFrameFile.h"
#include "bench/GameFrame/ValleyPlainScene.h"

namespace
{
// The showcase reshapes the hill at frame 20; from frame 60 the view is the valley at rest, its grass waving.
const long kFirst = 60, kLast = 300;
const long kCaptures[] = {100, 160, 220, 280};
const size_t kCaptureCount = sizeof kCaptures / sizeof kCaptures[0];
const double kGoal = 1.3;
// The share of pixels the plain program's picture must have as the player's (within a few steps per channel):
// a plain side that left out a seen draw would flatter the engine.
const double kLeastMatch = 0.99;
// In a window: from the first frame at rest to 600 frames later, on four cores; the player's frame time over the
// plain program's, both paced to 60 frames a second.
const long kWindowFirst = 60, kWindowLast = 660;
const int kWindowCores = 4;
const double kWindowGoal = 1.05;

std::vector<std::string> ValleyArguments(const std::string& scratch, const std::vector<long>& shots)
{
    std::vector<std::string> arguments = {NORVO_VALLEY_FRAME_PLAYER,
                                          NORVO_VALLEY_FRAME_DATA,
                                          "--headless",
                                          "--draw-every-frame",
                                          "--replay",
                                          "--frames",
                                          std::to_string(shots.back() + 2),
                                          "--screenshot-dir",
                                          scratch};
    for (long shot : shots)
    {
        arguments.push_back("--screenshot-at");
        arguments.push_back(std::to_string(shot));
    }
    return arguments;
}

// The player's CPU seconds per timed frame, from one run; below 0 when the run failed.
CpuSeconds PlayerFrameSeconds(const std::string& scratch)
{
    std::map<long, CpuSeconds> checkpoints;
    if (!RunPlayer({ValleyArguments(scratch, {kFirst, kLast, kLast + 1}), FreshHome(scratch)}, checkpoints))
        return {-1.0, -1.0};
    const double all = StretchFrameSeconds(kFirst, kLast, checkpoints, &CpuSeconds::all);
    const double main = StretchFrameSeconds(kFirst, kLast, checkpoints, &CpuSeconds::main);
    return all < 0 || main < 0 ? CpuSeconds{-1.0, -1.0} : CpuSeconds{all, main};
}

// The share of pixels of the plain program's drawing of a captured frame that match the player's
// screenshot of it within a few steps per channel; the drawing is written beside the screenshot, opaque as
// the screen shows it (the splat passes leave their weights in the alpha channel).
double FrameMatch(PlainScene& plain, size_t frame, bool every, GLuint screen, const std::string& screenshot)
{
    const std::vector<uint8_t> shown = ReadScreenshot(screenshot, kSceneWidth, kSceneHeight);
    if (shown.empty())
        return 0.0;
    plain.DrawFrame(frame, every);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen);
    const std::string plainPath = screenshot.substr(0, screenshot.size() - 4) + (every ? "-every.png" : "-plain.png");
    return MatchingShare(shown, kSceneWidth, kSceneHeight, plainPath, true);
}

// The plain program's CPU per frame over as many frames as the player's stretch, each captured frame
// shown for an equal share of them.
CpuSeconds PlainFrameSeconds(PlainScene& plain, bool every)
{
    const long frames = kLast - kFirst - 1;
    const CpuSeconds start = ProcessSeconds();
    for (long frame = 0; frame < frames; ++frame)
        plain.DrawFrame(size_t(frame * long(kCaptureCount) / frames), every);
    // The rasterizer's work on the last frames is counted too, as the player's screenshot waits for it.
    glFinish();
    const CpuSeconds end = ProcessSeconds();
    return {(end.all - start.all) / double(frames), (end.main - start.main) / double(frames)};
}

// The valley played in a window as a user plays it (on the real clock, asked for 60 frames a second: the sample
// sets no target, and the shell's default is 30): wall seconds a frame between the screenshots of its first frame
// at rest and 600 frames later; below 0 when the run failed.
double PlayerWindowFrameSeconds(const std::string& scratch)
{
    std::vector<std::string> arguments = {NORVO_VALLEY_FRAME_PLAYER,
                                          NORVO_VALLEY_FRAME_DATA,
                                          "--window",
                                          "--screen-size",
                                          std::to_string(kSceneWidth) + "x" + std::to_string(kSceneHeight),
                                          "--target-frame-rate",
                                          "60",
                                          "--frames",
                                          std::to_string(kWindowLast + 2),
                                          "--screenshot-dir",
                                          scratch};
    for (long shot : {kWindowFirst, kWindowLast})
        arguments.insert(arguments.end(), {"--screenshot-at", std::to_string(shot)});
    std::map<long, CpuSeconds> checkpoints;
    if (!RunPlayer({arguments, FreshHome(scratch)}, checkpoints) || !checkpoints.count(kWindowFirst) ||
        !checkpoints.count(kWindowLast))
        return -1.0;
    return (checkpoints[kWindowLast].wall - checkpoints[kWindowFirst].wall) / double(kWindowLast - kWindowFirst);
}

// The plain program in its window, paced as the player's display link paces it: wall seconds a frame from the
// tick of its first frame to the tick as many frames later, each captured frame shown for an equal share, the
// last read back as the player's screenshot is.
double PlainWindowFrameSeconds(PlainScene& plain, FrameBenchWindow& window)
{
    const long frames = kWindowLast - kWindowFirst;
    DisplayLinkPacer pacer(60.0);
    double start = 0;
    for (long frame = 0; frame <= frames; ++frame)
    {
        pacer.WaitForTick();
        if (frame == 0)
            start = WallSeconds();
        if (frame == frames)
            break;
        plain.DrawFrame(size_t(frame * long(kCaptureCount) / frames), false);
        if (frame + 1 == frames)
        {
            std::vector<uint8_t> shot(size_t(kSceneWidth) * kSceneHeight * 4);
            glReadPixels(0, 0, kSceneWidth, kSceneHeight, GL_RGBA, GL_UNSIGNED_BYTE, shot.data());
        }
        window.Swap();
    }
    return (WallSeconds() - start) / double(frames);
}

// With --window: the player in a window against the plain program in a window of its own making the seen draws
// of the same frames, both on the same four cores, in turn; false when either cannot run.
bool WindowRounds(const SceneCapture& capture, const std::string& scratch, int rounds)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    for (int core = 0; core < kWindowCores; ++core)
        CPU_SET(core, &cores);
    // Set before the window's context starts the rasterizer's threads, which take it, as the player does.
    sched_setaffinity(0, sizeof cores, &cores);
    FrameBenchWindow window(kSceneWidth, kSceneHeight);
    PlainScene plain;
    plain.m_CapturedScreen = capture.frames[0].screen;
    if (!window.Valid() || !plain.Prepare(capture, 0))
    {
        std::fprintf(stderr, "the plain GLES program has no window: %s\n", window.Error().c_str());
        return false;
    }
    for (size_t frame = 0; frame < kCaptureCount; ++frame)
    {
        char name[64];
        std::snprintf(name, sizeof name, "/screenshot-%05ld.png", kCaptures[frame]);
        const double seen = FrameMatch(plain, frame, false, 0, scratch + name);
        std::printf("frame %ld in the window: the plain program's picture matches the player's on %.1f%%\n",
                    kCaptures[frame], 100.0 * seen);
        if (seen < kLeastMatch)
            return false;
    }
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round)
    {
        const double player = PlayerWindowFrameSeconds(scratch);
        if (player < 0)
        {
            std::fprintf(stderr, "round %d: the player's run in a window failed\n", round + 1);
            return false;
        }
        const double plainSeconds = PlainWindowFrameSeconds(plain, window);
        ratios.push_back(player / plainSeconds);
        std::printf("round %d window: player %.1f frames a second in a window, plain GLES of the seen draws %.1f:"
                    " %.3f\n",
                    round + 1, 1.0 / player, 1.0 / plainSeconds, player / plainSeconds);
        std::fflush(stdout);
    }
    const double median = Median(ratios);
    std::printf(
        "the valley in a window over plain GLES of its seen draws in a window: median %.3f (goal <= %.2f: %s)\n",
        median, kWindowGoal, median <= kWindowGoal ? "met" : "missed");
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    bool inWindow = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--window") == 0)
            inWindow = true;
    // The plain side draws on the rasterizer too, never on the no-op back end.
    setenv("GALLIUM_NOOP", "0", 1);
    const std::string scratch = FrameBenchScratch("norvo-valley-frame");
    if (scratch.empty())
        return 1;
    const std::string capturePath = scratch + "/frames.capture";
    std::vector<std::string> environment = FreshHome(scratch);
    environment.push_back("LD_PRELOAD=" NORVO_VALLEY_FRAME_CAPTURE_LIBRARY);
    environment.push_back("NORVO_SCENE_FRAME_CAPTURE=" + capturePath);
    std::map<long, CpuSeconds> unused;
    SceneCapture capture;
    if (!RunPlayer({ValleyArguments(scratch, std::vector<long>(kCaptures, kCaptures + kCaptureCount)), environment},
                   unused) ||
        !ReadSceneCapture(capturePath.c_str(), capture) || capture.frames.size() != kCaptureCount)
    {
        std::fprintf(stderr, "the capture run of the player recorded %zu of %zu frames in %s\n", capture.frames.size(),
                     kCaptureCount, capturePath.c_str());
        return 1;
    }
    HeadlessGLContext& context = HeadlessGLContext::Get();
    if (!context.Valid())
    {
        std::fprintf(stderr, "no headless GL context: %s\n", context.Error().c_str());
        return 1;
    }
    DepthStencilSurface screen(kSceneWidth, kSceneHeight);
    PlainScene plain;
    plain.m_CapturedScreen = capture.frames[0].screen;
    if (!screen.Complete() || !plain.Prepare(capture, screen.Framebuffer()))
    {
        std::fprintf(stderr, "the plain GLES program could not be set up\n");
        return 1;
    }
    std::printf("captured frames: %zu, %zu programs, %zu textures, %zu framebuffers besides the screen\n",
                capture.frames.size(), capture.programs.size(), capture.textures.size(),
                capture.framebuffers.size() - capture.framebuffers.count(capture.frames[0].screen));
    for (size_t frame = 0; frame < kCaptureCount; ++frame)
    {
        char name[64];
        std::snprintf(name, sizeof name, "/screenshot-%05ld.png", kCaptures[frame]);
        const double seen = FrameMatch(plain, frame, false, screen.Framebuffer(), scratch + name);
        const double every = FrameMatch(plain, frame, true, screen.Framebuffer(), scratch + name);
        std::printf("frame %ld: %zu steps (clears and draws), %zu of them seen; the plain program's picture"
                    " matches the player's on %.1f%% of the pixels, with every step on %.1f%%\n",
                    kCaptures[frame], plain.EverySteps(frame), plain.VisibleSteps(frame), 100.0 * seen, 100.0 * every);
        if (seen < kLeastMatch || every < kLeastMatch)
        {
            std::fprintf(stderr, "the plain program's picture of frame %ld is not the player's (kept in %s)\n",
                         kCaptures[frame], scratch.c_str());
            return 1;
        }
    }
    std::vector<double> ratios, overEvery;
    for (int round = 0; round < rounds; ++round)
    {
        const CpuSeconds playerCpu = PlayerFrameSeconds(scratch);
        const double player = playerCpu.all;
        if (player < 0)
        {
            std::fprintf(stderr, "round %d: the player's run failed\n", round + 1);
            return 1;
        }
        const CpuSeconds seen = PlainFrameSeconds(plain, false);
        const CpuSeconds everyCpu = PlainFrameSeconds(plain, true);
        const double visible = seen.all, every = everyCpu.all;
        ratios.push_back(player / visible);
        overEvery.push_back(player / every);
        std::printf("round %d: player %.3f ms CPU a frame, plain GLES of the seen draws %.3f ms: %.3f; plain GLES of"
                    " every captured step %.3f ms (%.3f of the seen), player over it: %.3f\n",
                    round + 1, player * 1e3, visible * 1e3, player / visible, every * 1e3, every / visible,
                    player / every);
        std::printf("round %d, where the time goes: the main thread %.3f ms a frame in the player, %.3f ms in the plain"
                    " program of the seen draws, %.3f ms of every step\n",
                    round + 1, playerCpu.main * 1e3, seen.main * 1e3, everyCpu.main * 1e3);
        std::fflush(stdout);
    }
    const double median = Median(ratios);
    std::printf("the valley on llvmpipe over plain GLES of its seen draws: median %.3f, lowest %.3f (goal <= %.1f: %s);"
                " over plain GLES of every captured step: median %.3f\n",
                median, *std::min_element(ratios.begin(), ratios.end()), kGoal, median <= kGoal ? "met" : "missed",
                Median(overEvery));
    if (inWindow && !WindowRounds(capture, scratch, rounds))
        return 1;
    if (!std::getenv("NORVO_VALLEY_FRAME_KEEP"))
        std::system(("rm -rf '" + scratch + "'").c_str());
    else
        std::printf("kept %s\n", scratch.c_str());
    return 0;
}
