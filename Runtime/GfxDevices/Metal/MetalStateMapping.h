#pragma once
// The engine's render-state values as Metal values (blend factors and operations, comparisons,
// stencil operations, cull modes). A value outside the engine's range maps to the harmless one
// (zero factor, add, always, keep, no culling).
#include <cstdint>

uint32_t MetalBlendFactor(int blendMode);
// The logical operations (5-20) have no Metal equivalent: they blend as add.
uint32_t MetalBlendOperation(int blendOp);
// "Disabled" (0) compares as always.
uint32_t MetalCompareFunction(int compare);
uint32_t MetalStencilOperation(int op);
uint32_t MetalCullMode(int cullMode);
// Counter-clockwise (1) when culling is on and (mirrored == userBackface) == invertedProjection,
// else clockwise (0).
uint32_t MetalFrontFacingWinding(int cullMode, bool mirroredBackface, bool userBackface, bool invertedProjection);
