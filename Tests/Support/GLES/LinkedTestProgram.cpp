/*
 * Turns two shader texts into one linked program. A stage that does not compile is reported but
 * still attached, so the failure reaches the caller through the link status, as 0.
 */
#include "Tests/Support/GLES/LinkedTestProgram.h"

#include <GLES2/gl2.h>
#include <cstdio>

namespace
{
GLuint CompileStage(GLenum stage, const std::string& text)
{
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "test shader does not compile: %s\n", log);
    }
    return shader;
}
} // namespace

unsigned LinkTestProgram(const std::string& vertexText, const std::string& fragmentText)
{
    const GLuint program = glCreateProgram();
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexText);
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentText);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect at the next link, so they have to be bound before
    // glLinkProgram.
    glBindAttribLocation(program, 0, "_glesVertex");
    glBindAttribLocation(program, 1, "_glesColor");
    glBindAttribLocation(program, 2, "_glesNormal");
    glLinkProgram(program);
    // An attached shader is just marked for deletion here; it goes away with the program, so no
    // caller has to track it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return program;
    glDeleteProgram(program);
    return 0;
}
