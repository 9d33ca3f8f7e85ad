#pragma once
// A registry with the scene, transform, texture, shading, mesh, camera and renderer classes, the
// recording device as the current device and recording mesh buffers; an empty renderer scene and
// pending list for every test.
#include <gtest/gtest.h>

#include <vector>

#include "Tests/Support/MeshRendering/RecordingVBO.h"

class Font;
class GfxDevice;
class Mesh;
class MeshRenderer;
class RecordingGfxDevice;
namespace Norvo
{
class GameObject;
class Material;
} // namespace Norvo

// The class registry and engine tables the renderer tests start from, and their teardown (which
// destroys every object left). registerTestClasses, when given, adds a test's own classes before the
// registry initialises them.
void StartRendererRegistry(void (*registerTestClasses)() = nullptr);
void StopRendererRegistry();
// The registry with a device of the test's (not owned) as the current device, making the meshes'
// buffers; the stop clears both.
void StartRendererRegistryOnDevice(GfxDevice* device);
void StopRendererRegistryOnDevice();

class RendererTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Submesh i is a triangle list of trianglesPerSubmesh[i] triangles over vertices of its own,
    // spread along x so every submesh has its own bounds.
    static Mesh* MakeMesh(const std::vector<int>& trianglesPerSubmesh);
    // A named material without a shader.
    static Norvo::Material* MakeMaterial(const char* name);
    // A game object with a mesh filter holding mesh and a mesh renderer with the materials.
    static MeshRenderer* MakeMeshRenderer(Mesh* mesh, const std::vector<Norvo::Material*>& materials);
    // A static font whose glyph 'A' advances 50 with a 50 x 20 quad from the pen down; lines are 20
    // high; 0.1 units a pixel.
    static Font* MakeBoxFont();

    RecordingGfxDevice* m_Device = nullptr;
    RecordingVBOServices m_VBOs;
};
