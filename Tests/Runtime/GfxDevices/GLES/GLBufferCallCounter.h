#pragma once
// Counts the buffer allocations of this test binary: glGenBuffers and glBufferData are wrapped
// (the binary's own definitions win over the driver's and forward to it), so a test can tell that
// a path makes or re-specifies no buffer. Main thread only, like every GL call.
#include <cstdint>

struct GLBufferCalls
{
    uint64_t generatedNames = 0; // names asked of glGenBuffers
    uint64_t dataUploads = 0;    // glBufferData calls
};

GLBufferCalls GetGLBufferCalls();
