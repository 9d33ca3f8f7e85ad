/*
 * Compiles a shader stage and, on failure, prints the driver's log together with the source. The
 * log printer also serves programs, which have a different GL query and no source to show.
 */
#include "Runtime/GfxDevices/GLES/GlslCompile.h"

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

bool CompileGlslShader(GLuint shader, int stage, const std::string& source, const std::string& shaderName)
{
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        PrintGlslLog(shader, stage, &source, shaderName);
    return compiled == GL_TRUE;
}

void PrintGlslLog(GLuint object, int kind, const std::string* source, const std::string& shaderName)
{
    char log[4096] = {0};
    GLsizei length = 0;
    if (kind == kGlslLogProgram)
        glGetProgramInfoLog(object, sizeof(log), &length, log);
    else
        glGetShaderInfoLog(object, sizeof(log), &length, log);
    // An empty log ends the report here, so the source is not printed either.
    if (length <= 0)
        return;
    if (source)
    {
        NORVO_ERROR(Format("-------- %s\n", shaderName.c_str()));
        NORVO_ERROR(
            Format("-------- failed compiling %s:\n", kind == kGlslLogVertex ? "vertex program" : "fragment shader"));
        // Long sources go out in pieces of at most 1023 characters: 2500 characters make pieces of
        // 1023, 1023 and 454.
        for (size_t at = 0; at < source->size(); at += 1023)
            ConsolePrintf("%s", source->substr(at, 1023).c_str());
    }
    NORVO_ERROR(Format("-------- GLSL error: %s\n\n", log));
}
