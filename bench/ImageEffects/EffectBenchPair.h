#pragma once
#include <cstdint>
#include <vector>

// The image effect benchmarks' one program shape: an effect's frames against the same draws written plainly,
// both as static C# loops of a class in "ImageEffectsBenchLoops.dll" (namespace
// NorvoBench) with Prepare(string shaderFolder) returning an int, EffectFrames(int) and PlainFrames(int).
// The machine is shared, so the goal's ratio comes from one benchmark that runs blocks of both in turn;
// the program prints it against the goal. One item = one frame.
//
//   int main(int argc, char** argv) { return RunEffectBenchPair(argc, argv, {"SoftGlowBenchLoops", ...}); }
struct EffectBenchPair
{
    const char* loopsClass; // the C# class of the three loops
    const char* name;       // benchmark names: BM_<name>Frames, BM_PlainLoopOf<name>, BM_<name>AndPlainLoopInTurn
    const char* ratioName;  // the ratio's counter
    const char* label;      // what the printed line says the ratio is
    int prepared;           // what Prepare must answer when the effect was made from its shaders
    double goal;            // the ratio's goal: at most this
    // Where the effect also has its passes written as a plain GLES program: the engine then runs on
    // Mesa's rasterizer (never the no-op back end), and blocks of the effect's frames and of the
    // program's, each waited for, are timed in turn by the process's CPU clock (the rasterizer's
    // threads included); the ratio is printed against the same goal.
    bool (*prepareGles)(int width, int height) = nullptr;
    void (*glesFrames)(int frames) = nullptr; // waits for the rasterizer
    const char* glesRatioName = nullptr;
    // Where given, the program's picture of one frame (RGBA8, bottom row first, at the size prepared) is
    // compared with the effect's, which the loops' static Color32[] Picture() answers after one frame of
    // the effect; the program prints the share of pixels within a few steps per channel.
    std::vector<uint8_t> (*glesPicture)() = nullptr;
    double glesGoal = 0.0; // the goal against the plain GLES program where it is not the goal above
};

// Starts the engine on the player's device, runs the benchmarks and shuts the engine down; 1 when the
// engine or the loops could not be made.
int RunEffectBenchPair(int argc, char** argv, const EffectBenchPair& pair);
