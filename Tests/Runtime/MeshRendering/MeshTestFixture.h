#pragma once
// Starts every mesh test from an empty class registry with the object core and the mesh classes, and
// an empty mesh id pool.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/MeshRendering/Mesh.h"

class MeshTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    Mesh* MakeMesh();
    // A mesh read back from what mesh wrote (flags go to both transfers).
    Mesh* RoundTrip(Mesh& mesh, uint32_t flags = 0);
};

// Fills count vertices of the channels in mask with distinct values (positions in -5..5, unit normals
// and tangents with w = +-1, coordinates in 0..1, colours).
void FillTestVertices(Mesh& mesh, uint32_t count, uint32_t mask);
