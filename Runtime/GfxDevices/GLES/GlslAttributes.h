#pragma once
// The fixed vertex attribute locations every GLES program uses, supplied or generated.
#include <string>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

class VertexChannelBindings;

struct GlesAttributeSlot
{
    const char* name;
    int location; // -1: never bound
    const char* channelName;
    int vertexComponent;
};

enum : int
{
    kGlesAttributeSlotCount = 12,
};
extern const GlesAttributeSlot kGlesAttributeSlots[kGlesAttributeSlotCount];

// Binds the location of every attribute the vertex text names and records its channel; a tangent
// named at least twice goes to the first free texture-coordinate component 7-11. False (with an
// error) when a location is beyond the driver's attribute limit.
bool BindGlesAttributeLocations(const std::string& vertexText, VertexChannelBindings& bindings, GLuint program);
// Gives target the attribute locations source was linked with.
void CopyAttributeLocations(GLuint target, GLuint source);
