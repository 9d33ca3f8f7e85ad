#pragma once
// The file the scene-frame capture writes and the plain GLES replay reads: what a 3D frame drew, as the
// driver was asked to draw it. Records one after another:
// - 'P' a program: its GL name, vertex and fragment sources, and its attributes' names and locations;
// - 'X' a texture, before the first frame that uses it: name, size, formats, filters, wraps, whether
//   mipmaps were made, and level 0 as RGBA8 (empty for a texture only rendered into);
// - 'B' a framebuffer the frame draws into: name, colour and depth textures, depth renderbuffer format;
// - 'F' a frame: its steps in order, each a clear or a draw, and the screen framebuffer it was read from.
// A draw holds its framebuffer, program, fixed state, the values of the program's plain uniforms, the bytes
// of its uniform blocks, the texture on each sampler's unit, its primitive mode, and its vertices as floats
// per attribute with each attribute's type in the player's buffer: for an indexed draw the vertices its
// indices span and the indices into them, as wide as the player's; otherwise the vertices it drew, in order.
// Native byte order: written and read on one machine in one benchmark run.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct SceneProgram
{
    std::string vertex, fragment;
    std::vector<std::pair<std::string, uint32_t>> attributes; // name, location
};

struct SceneTexture
{
    uint32_t width = 0, height = 0;
    uint32_t internalFormat = 0, format = 0, type = 0;
    uint32_t minFilter = 0x2702, magFilter = 0x2601, wrapS = 0x2901, wrapT = 0x2901; // GL defaults
    uint32_t mipmapped = 0;
    uint32_t compareMode = 0, compareFunc = 0x0203; // GL_NONE, GL_LEQUAL: a shadow map compares when sampled
    std::vector<uint8_t> rgba;                      // level 0, rows bottom first; empty when never uploaded
};

struct SceneFramebuffer
{
    uint32_t colourTexture = 0, depthTexture = 0;
    uint32_t depthFormat = 0, depthWidth = 0, depthHeight = 0; // a depth renderbuffer, 0 when none
};

struct SceneUniform
{
    std::string name; // an array element's own name ("a[2]") when the program has an array
    uint32_t type = 0;
    std::vector<uint32_t> words; // floats or integers as the type says
};

struct SceneBlock
{
    std::string name;
    std::vector<uint8_t> bytes;
};

struct SceneAttribute
{
    uint32_t location = 0, components = 4;
    uint32_t type = 0x1406, normalized = 0; // GL_FLOAT; as the player's vertex pointer has it
};

struct SceneState
{
    uint32_t blend = 0, blendFunc[4] = {1, 0, 1, 0};
    uint32_t depthTest = 0, depthFunc = 0x0201, depthMask = 1; // GL_LESS
    uint32_t cull = 0, cullFace = 0x0405, frontFace = 0x0901;  // GL_BACK, GL_CCW
    uint32_t colourMask = 0xF;
    uint32_t polygonOffset = 0;
    float offsetFactor = 0, offsetUnits = 0;
    int32_t viewport[4] = {0, 0, 0, 0};
};

struct SceneStep
{
    uint32_t kind = 'D'; // 'D' a draw, 'C' a clear
    uint32_t framebuffer = 0;
    // A clear.
    uint32_t clearMask = 0;
    float clearColour[4] = {0, 0, 0, 0};
    float clearDepth = 1;
    int32_t clearStencil = 0;
    // A draw.
    uint32_t program = 0;
    SceneState state;
    std::vector<SceneUniform> uniforms;
    std::vector<SceneBlock> blocks;
    std::vector<std::pair<uint32_t, uint32_t>> textures; // unit, texture
    uint32_t mode = 0x0004;                              // GL_TRIANGLES, GL_TRIANGLE_STRIP or GL_TRIANGLE_FAN
    std::vector<SceneAttribute> attributes;
    uint32_t vertexCount = 0;
    std::vector<float> vertices; // per vertex, each attribute's components in order
    uint32_t indexBytes = 0;     // 2 or 4 for an indexed draw, 0 for one drawn from the vertices in order
    std::vector<uint32_t> indices;
};

struct SceneFrame
{
    uint32_t screen = 0; // the framebuffer the frame was read back from
    std::vector<SceneStep> steps;
};

struct SceneCapture
{
    std::map<uint32_t, SceneProgram> programs;
    std::map<uint32_t, SceneTexture> textures;
    std::map<uint32_t, SceneFramebuffer> framebuffers;
    std::vector<SceneFrame> frames;
};

void WriteSceneProgram(FILE* file, uint32_t name, const SceneProgram& program);
void WriteSceneTexture(FILE* file, uint32_t name, const SceneTexture& texture);
void WriteSceneFramebuffer(FILE* file, uint32_t name, const SceneFramebuffer& framebuffer);
void WriteSceneFrame(FILE* file, const SceneFrame& frame);
// False when the file cannot be read or ends inside a record.
bool ReadSceneCapture(const char* path, SceneCapture& capture);
