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
// order, into draws of one texture and blend. Adds to counts; where unseen is given, adds to it what
// of each captured draw no player sees.
struct UnseenPart
{
    size_t draw = 0;          // index in the captured frame
    size_t covered = 0;       // triangles wholly inside an opaque rectangle drawn after them
    size_t transparent = 0;   // triangles blending a source alpha of 0 in
    size_t opaqueBlended = 0; // triangles blended where nothing they sample is transparent
    size_t triangles = 0;     // of the draw
    size_t coveredBy = 0;     // the draw of the last covering rectangle met, when any were covered
};
std::vector<CapturedDraw> VisibleDraws(const std::vector<CapturedDraw>& frame,
                                       const std::map<uint32_t, CapturedTexture>& textures, VisibleCounts& counts,
                                       std::vector<UnseenPart>* unseen = nullptr);
