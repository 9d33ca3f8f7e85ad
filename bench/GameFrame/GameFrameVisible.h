#pragma once
// What a player sees of a captured frame: the draws the plain program makes in its place.
#include <cstddef>
#include <map>
#include <vector>

#include "bench/GameFrame/GameFrameFile.h"

struct VisibleCounts
{
    size_t draws = 0, triangles = 0;               // captured
    size_t visibleDraws = 0, visibleTriangles = 0; // kept
    size_t unblended = 0;                          // kept draws drawn without blending
};

// The frame's draws less what no pixel shows, judged quad by quad (triangle by triangle where a draw's
// triangles do not pair into rectangles): those wholly inside an opaque rectangle drawn after them,
// those that blend a source alpha of 0 in everywhere, and blending where the texture and the vertex
// colours are opaque wherever a quad samples (drawn unblended instead). The quads kept are joined, in
// order, into draws of one texture and blend. Adds to counts.
std::vector<CapturedDraw> VisibleDraws(const std::vector<CapturedDraw>& frame,
                                       const std::map<uint32_t, CapturedTexture>& textures, VisibleCounts& counts);
