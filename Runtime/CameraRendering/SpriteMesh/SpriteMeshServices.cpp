/*
 * Adapts SpriteMeshGenerator to the texture services: a request's pixels and settings go in, and
 * the outline paths, an optional mesh and the bounds come out.
 */
#include "Runtime/CameraRendering/SpriteMesh/SpriteMeshServices.h"

#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/CameraRendering/SpriteMesh/SpriteMeshGenerator.h"
#include "Runtime/TexturesText/Sprites/SpriteShapeRequest.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
// Sprites always simplify by area cost, pushing outlines one pixel outward.
const int kSpriteSimplifyMode = SpriteOutline::kCollapseByArea;
const float kSpriteOutwardOffset = 1.0f;

void GenerateSpriteShape(const SpriteShapeRequest& request, SpriteShapeResult& result)
{
    SpriteMeshGenerator generator;
    generator.GenerateOutlines(request.pixels, request.width, request.height, request.detail, request.alphaTolerance,
                               request.holeDetection, request.extrude, kSpriteOutwardOffset, kSpriteSimplifyMode);
    result.paths.clear();
    for (int i = 0; i < generator.GetOutlineCount(); ++i)
        result.paths.push_back(generator.GetOutline(i));
    // Vertices and indices are left alone when no mesh is wanted or no outline was found, so they
    // then hold whatever the caller passed in.
    if (request.wantMesh)
        generator.Tessellate(result.vertices, result.indices);
    Rectf bounds;
    result.hasBounds = generator.GetOutlinesRect(bounds);
    if (result.hasBounds)
    {
        result.bounds[0] = bounds.x;
        result.bounds[1] = bounds.y;
        result.bounds[2] = bounds.width;
        result.bounds[3] = bounds.height;
    }
}
} // namespace

void InstallSpriteMeshServices()
{
    // Changes one entry in a copy of the current table and stores the whole table back, so entries
    // installed earlier are carried over.
    TexturesTextServices services = GetTexturesTextServices();
    services.generateSpriteShape = &GenerateSpriteShape;
    SetTexturesTextServices(services);
}
