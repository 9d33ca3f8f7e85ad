#pragma once
// Counts a few GL calls of this test binary: glGenBuffers, glBufferData and glFinish are wrapped
// (the binary's own definitions win over the driver's and forward to it), so a test can tell that
// a path makes or re-specifies no buffer, or how often it waits for the GPU. Main thread only, like
// every GL call.
#include <cstdint>

struct GLCallCounts
{
    uint64_t generatedNames = 0; // names asked of glGenBuffers
    uint64_t dataUploads = 0;    // glBufferData calls
    uint64_t finishes = 0;       // glFinish calls
};

GLCallCounts GetGLCallCounts();
