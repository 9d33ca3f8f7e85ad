#pragma once
// Compiling GLSL stages, with the driver's log reported on failure.
#include <string>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

enum GlslLogKind : int
{
    kGlslLogVertex = 0,
    kGlslLogFragment = 1,
    kGlslLogProgram = 2,
};

// stage: kGlslLogVertex or kGlslLogFragment. The shader name only labels the failure report.
bool CompileGlslShader(GLuint shader, int stage, const std::string& source, const std::string& shaderName);
// Reports the object's info log (nothing when empty); with a source, also the stage and the source.
void PrintGlslLog(GLuint object, int kind, const std::string* source, const std::string& shaderName);
