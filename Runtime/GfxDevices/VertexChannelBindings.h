#pragma once
// Which mesh channel feeds which shader input. Built by passes and program creation, handed to
// every draw; directlyWired lets a device take the default-layout fast path.
#include <cstdint>
#include <string>

// Mesh-side source channels.
enum ShaderChannel : int
{
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTangent = 5,
    kShaderChannelCount = 6,
};

enum : int
{
    kVertexCompCount = 29, // shader-side input slots
};

// The shader-language name of a source channel, ASCII case ignored; -1 when it is none of the six.
int GetShaderChannelFromName(const std::string& name);

class VertexChannelBindings
{
  public:
    VertexChannelBindings();

    // Target 0 is never recorded in the table, yet still marks the source as read and breaks the
    // default wiring.
    void Bind(int source, int target);
    void Unbind(int target);
    void RecalculateDirectlyWired();

    uint32_t targetMask;
    uint32_t sourceMask;
    int8_t sourceForTarget[kVertexCompCount]; // -1: target not fed
    bool directlyWired;
};
