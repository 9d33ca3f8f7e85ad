/*
 * Keeps vertex attributes at fixed locations, so that vertex data set up for one program fits the
 * others. A table maps names to locations and channels; one function applies it by searching the
 * shader text, the other copies the locations of a linked program. Both must run before the target
 * is linked, because GL applies such bindings at link time.
 */
#include "Runtime/GfxDevices/GLES/GlslAttributes.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"

const GlesAttributeSlot kGlesAttributeSlots[kGlesAttributeSlotCount] = {
    {"_glesVertex", 0, "Vertex", 1},
    {"_glesColor", 1, "Color", 2},
    {"_glesNormal", 2, "Normal", 3},
    {"_gles_unused__", -1, "", 4},
    {"_glesMultiTexCoord0", 3, "TexCoord", 5},
    {"_glesMultiTexCoord1", 4, "TexCoord1", 6},
    {"_glesMultiTexCoord2", 5, "TexCoord2", 7},
    {"_glesMultiTexCoord3", 6, "TexCoord3", 8},
    {"_glesMultiTexCoord4", 7, "TexCoord4", 9},
    {"_glesMultiTexCoord5", 8, "TexCoord5", 10},
    {"_glesMultiTexCoord6", 9, "TexCoord6", 11},
    {"_glesMultiTexCoord7", 10, "TexCoord7", 12},
};

bool BindGlesAttributeLocations(const std::string& vertexText, VertexChannelBindings& bindings, GLuint program)
{
    const int maxAttribs = GetGraphicsCapsGLES().maxVertexAttribs;
    for (const GlesAttributeSlot& slot : kGlesAttributeSlots)
    {
        if (vertexText.find(slot.name) == std::string::npos)
            continue;
        // Locations count from 0, so a limit of 8 allows 0 to 7 and _glesMultiTexCoord5 at 8
        // fails.
        if (slot.location >= maxAttribs)
        {
            NORVO_ERROR("Shader uses too many vertex attributes for this platform");
            return false;
        }
        if (slot.location < 0)
            continue;
        glBindAttribLocation(program, GLuint(slot.location), slot.name);
        const int channel = GetShaderChannelFromName(slot.channelName);
        if (channel >= 0)
            bindings.Bind(channel, slot.vertexComponent);
    }
    // A single mention does not count as use; the second search starts one character after the
    // first hit.
    const size_t first = vertexText.find("TANGENT");
    if (first != std::string::npos && vertexText.find("TANGENT", first + 1) != std::string::npos)
        for (int component = 7; component <= 11; ++component)
            if (bindings.sourceForTarget[component] < 0)
            {
                bindings.Bind(kShaderChannelTangent, component);
                // Texture-coordinate components lie 2 above their locations in the table, so
                // component 7 gives location 5.
                glBindAttribLocation(program, GLuint(component - 2), "_glesTANGENT");
                break;
            }
    return true;
}

void CopyAttributeLocations(GLuint target, GLuint source)
{
    GLint count = 0;
    glGetProgramiv(source, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(source, GLuint(i), sizeof(name), &length, &size, &type, name);
        const GLint location = glGetAttribLocation(source, name);
        // Built-in inputs such as gl_VertexID have no location and report -1, which cannot be
        // bound.
        if (location != -1)
            glBindAttribLocation(target, GLuint(location), name);
    }
}
