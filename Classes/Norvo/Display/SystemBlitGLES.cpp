#include "Classes/Norvo/Display/SystemBlitGLES.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "Runtime/Foundation/Log/Console.h"

namespace
{
GLuint s_BlitProgram = 0;
GLuint s_BlitQuad = 0;

const char* const kBlitVertex = "attribute vec2 pos;\n"
                                "varying vec2 uv;\n"
                                "void main() { uv = pos * 0.5 + 0.5; gl_Position = vec4(pos, 0.0, 1.0); }\n";
const char* const kBlitFragment = "precision mediump float;\n"
                                  "uniform sampler2D tex;\n"
                                  "varying vec2 uv;\n"
                                  "void main() { gl_FragColor = texture2D(tex, uv); }\n";

GLuint CompileBlitShader(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
        ConsolePrintf("The system blit's shader did not compile\n");
    return shader;
}

bool EnsureBlitObjects()
{
    if (s_BlitProgram)
        return true;
    GLuint vertex = CompileBlitShader(GL_VERTEX_SHADER, kBlitVertex);
    GLuint fragment = CompileBlitShader(GL_FRAGMENT_SHADER, kBlitFragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "pos");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        ConsolePrintf("The system blit's program did not link\n");
        glDeleteProgram(program);
        return false;
    }
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &s_BlitQuad);
    glBindBuffer(GL_ARRAY_BUFFER, s_BlitQuad);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    s_BlitProgram = program;
    return true;
}
} // namespace

void BlitTextureToBoundFramebufferGLES(uint32_t texture, int, int, int framebufferW, int framebufferH)
{
    if (!texture || !EnsureBlitObjects())
        return;
    glViewport(0, 0, framebufferW, framebufferH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // An OpenGL ES 3 device may leave its own vertex array bound.
    typedef void(GL_APIENTRY * BindVertexArray)(GLuint);
    static BindVertexArray bindVertexArray = reinterpret_cast<BindVertexArray>(eglGetProcAddress("glBindVertexArray"));
    if (bindVertexArray && glGetString(GL_VERSION) &&
        std::strstr(reinterpret_cast<const char*>(glGetString(GL_VERSION)), "ES 3"))
        bindVertexArray(0);
    glUseProgram(s_BlitProgram);
    glUniform1i(glGetUniformLocation(s_BlitProgram, "tex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, s_BlitQuad);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
}

void ForgetSystemBlitGLES()
{
    s_BlitProgram = 0;
    s_BlitQuad = 0;
}
