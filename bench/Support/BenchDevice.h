#pragma once
// The engine started as the headless player starts it, with its OpenGL ES 3.0 device: the test
// suites' surfaceless Mesa context, and an offscreen colour and depth target of the player's headless
// window size standing for the main display's buffers. Frames then cull, batch, submit and upload as a
// player's do, through the driver's whole GL front end.
//
// Mesa's software rasterizer would do a GPU's work (vertex shading, triangle setup and binning) on the
// calling thread, a cost that grows with the triangles drawn however they are submitted and that no
// phone's CPU pays; its no-op back end (GALLIUM_NOOP=1) is chosen unless the environment says
// otherwise, so that what is timed is the CPU's frame. Run with GALLIUM_NOOP=0 to include the
// rasterizer. Returns false, with a line on stderr, where no context or device can be had.
#include <string>

bool StartBenchEngineOnDevice(const std::string& data);
// The device alone, for a benchmark that starts the engine its own way: between
// PlayerInitEngineNoGraphics and PlayerInitEngineGraphics, then SetBenchWindowRect once graphics run.
bool StartBenchDevice();
void SetBenchWindowRect();
