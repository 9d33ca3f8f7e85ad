/*
 * Edits GLSL source as plain strings, without running a preprocessor. One function cuts a named
 * section out of the text by counting conditionals; the other two change a fragment text, by
 * inserting a precision line or by patching cube lookups in place. None of them keeps state or
 * calls GL.
 */
#include "Runtime/GfxDevices/GLES/GlslShaderText.h"

#include <cstring>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Utility/ShaderFog.h"

std::string ExtractShaderSection(const std::string& name, const std::string& text, std::string* remainder)
{
    if (remainder)
        *remainder = text;
    const std::string opening = "#ifdef " + name;
    const size_t start = text.find(opening);
    if (start == std::string::npos)
        return std::string();
    const size_t body = start + opening.size();
    size_t position = body;
    for (int depth = 1;;)
    {
        const size_t endif = text.find("#endif", position);
        if (endif == std::string::npos)
            return std::string();
        const size_t nestedIf = text.find("#if", position);
        // "#if" also matches #ifdef and #ifndef, so any nested opening raises the depth. With no
        // opening left, npos compares greater than endif and the #endif is counted instead.
        if (nestedIf < endif)
        {
            ++depth;
            position = nestedIf + 3;
            continue;
        }
        if (--depth > 0)
        {
            position = endif + 6;
            continue;
        }
        if (remainder)
        {
            const size_t after = endif + 6 + 1;
            *remainder = text.substr(0, start) + (after < text.size() ? text.substr(after) : std::string());
        }
        return text.substr(body, endif - body);
    }
}

std::string AddDefaultFragmentPrecision(const std::string& fragmentText, bool highPrecision)
{
    // GLSL ES wants #version first and #extension before ordinary code, so the declaration cannot
    // simply open the text.
    const size_t head = SkipGlslPreamble(fragmentText, 0);
    return fragmentText.substr(0, head) + (highPrecision ? "precision highp float;\n" : "precision mediump float;\n") +
           fragmentText.substr(head);
}

bool ApplyTextureCubeLodWorkaround(std::string& fragmentText)
{
    if (fragmentText.find("textureCubeLodEXT") == std::string::npos &&
        fragmentText.find("textureCubeGradEXT") == std::string::npos)
        return false;
    ConsolePrintf("textureCubeLodEXT or textureCubeGradEXT usage detected.\n");
    ConsolePrintf("GL_EXT_shader_texture_lod extension is buggy on PowerVR drivers.\n");
    ConsolePrintf("replacing textureCubeLodEXT->textureCubeLod and textureCubeGradEXT->textureCubeGradARB as a "
                  "workaround.\n");
    const size_t cube = std::strlen("textureCube");
    for (size_t at = fragmentText.find("textureCube"); at != std::string::npos;
         at = fragmentText.find("textureCube", at + cube))
    {
        // Both replacements are as long as the text they overwrite, so at stays valid for the next
        // search. Blanks between a function name and its parenthesis mean nothing in GLSL.
        if (fragmentText.compare(at + cube, 6, "LodEXT") == 0)
            fragmentText.replace(at + cube + 3, 3, "   ");
        else if (fragmentText.compare(at + cube, 7, "GradEXT") == 0)
            fragmentText.replace(at + cube + 4, 3, "ARB");
    }
    return true;
}
