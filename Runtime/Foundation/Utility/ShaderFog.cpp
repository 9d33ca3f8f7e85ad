/*
 * Adds fog to a vertex and fragment shader by editing their text, without parsing GLSL.
 * PatchShaderFog inserts declarations after the leading directives, computes a fog factor after
 * the gl_Position write, and redirects the fragment output to a local colour that is blended with
 * the fog at the end. The string tables hold the inserted text, chosen by fog mode, by where the
 * fog colour is applied and by the GLSL version. The other functions are text searches, some of
 * which the patch builds on.
 */
#include "Runtime/Foundation/Utility/ShaderFog.h"

#include <cstdlib>
#include <cstring>

namespace
{
// GLSL 150 and above declare varyings with in/out.
const int kFirstInOutVersion = 150;

// Indexed [perVertexFogColor][inOut].
const char* const kVertexDeclarations[2][2] = {
    {"uniform highp vec4 _norvo_FogParams;\nvarying lowp float _norvo_FogVar;\n",
     "uniform highp vec4 _norvo_FogParams;\nout lowp float _norvo_FogVar;\n"},
    {"uniform highp vec4 _norvo_FogParams;\nuniform lowp vec4 _norvo_FogColor;\nvarying lowp vec4 "
     "_norvo_FogColorPreMul;\nvarying lowp vec4 _norvo_FogVar;\n",
     "uniform highp vec4 _norvo_FogParams;\nuniform lowp vec4 _norvo_FogColor;\nout lowp vec4 "
     "_norvo_FogColorPreMul;\nout lowp vec4 _norvo_FogVar;\n"},
};

// Same indices as the vertex table. Names, types and precision of the varyings must match its
// entries, or the two shaders will not link.
const char* const kFragmentDeclarations[2][2] = {
    {"uniform lowp vec4 _norvo_FogColor;\nvarying lowp float _norvo_FogVar;\n",
     "uniform lowp vec4 _norvo_FogColor;\nin lowp float _norvo_FogVar;\n"},
    {"varying lowp vec4 _norvo_FogColorPreMul;\nvarying lowp vec4 _norvo_FogVar;\n",
     "in lowp vec4 _norvo_FogColorPreMul;\nin lowp vec4 _norvo_FogVar;\n"},
};

// Indexed [fogMode - 1][perVertexFogColor].
const char* const kFogComputations[3][2] = {
    {"  _norvo_FogVar = clamp (_norvo_FogParams.z * gl_Position.z + _norvo_FogParams.w, 0.0, 1.0);\n",
     "  _norvo_FogVar = vec4(clamp (_norvo_FogParams.z * gl_Position.z + _norvo_FogParams.w, 0.0, 1.0)); "
     "_norvo_FogVar.a = 1.0;\n  _norvo_FogColorPreMul = _norvo_FogColor * (vec4(1.0)-_norvo_FogVar);\n"},
    {"  float _patchFog = _norvo_FogParams.y * gl_Position.z;\n  _norvo_FogVar = clamp (exp2(-_patchFog), 0.0, "
     "1.0);\n",
     "  float _patchFog = _norvo_FogParams.y * gl_Position.z;\n  _norvo_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, "
     "1.0)); _norvo_FogVar.a = 1.0;\n  _norvo_FogColorPreMul = _norvo_FogColor * (vec4(1.0)-_norvo_FogVar);\n"},
    {"  float _patchFog = _norvo_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n  "
     "_norvo_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n",
     "  float _patchFog = _norvo_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n  "
     "_norvo_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _norvo_FogVar.a = 1.0;\n  _norvo_FogColorPreMul = "
     "_norvo_FogColor * (vec4(1.0)-_norvo_FogVar);\n"},
};

// Searched in this order; the first that occurs is the one rewritten.
const char* const kFragmentOutputNames[] = {"gl_FragData[0]", "gl_FragColor", "_glesFragData[0]", "_glesFragColor"};

// Must equal the name spelled out in the declaration and blend text of PatchShaderFog.
const char* const kPatchColorName = "_patchFragColor";

bool IsGlslSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

size_t SkipSpace(const std::string& source, size_t pos)
{
    while (pos < source.size() && IsGlslSpace(source[pos]))
        ++pos;
    return pos;
}
} // namespace

// Looks only at the first thing after white space, so a directive behind a comment or another
// directive gives 0. Blanks after '#' are accepted, and atoi stops at the first non-digit:
// "#version 300 es" gives 300.
int GetGlslVersion(const std::string& source, size_t start)
{
    size_t pos = SkipSpace(source, start);
    if (pos >= source.size() || source[pos] != '#')
        return 0;
    pos = SkipSpace(source, pos + 1);
    if (source.compare(pos, 7, "version") != 0)
        return 0;
    pos = SkipSpace(source, pos + 7);
    return std::atoi(source.c_str() + pos);
}

// Comments are not skipped. For "#version 300 es\nvoid main" the answer is 16, the position of
// "void"; a source made up of directives alone gives its size.
size_t SkipGlslPreamble(const std::string& source, size_t start)
{
    size_t pos = start;
    for (;;)
    {
        pos = SkipSpace(source, pos);
        if (pos >= source.size() || source[pos] != '#')
            return pos;
        pos = source.find_first_of("\n\r", pos);
        if (pos == std::string::npos)
            return source.size();
    }
}

void ReplaceAll(std::string& text, const std::string& search, const std::string& replacement, size_t start)
{
    // An empty search string matches at every position, so the loop would never end.
    if (search.empty())
        return;
    size_t pos = text.find(search, start);
    while (pos != std::string::npos)
    {
        text.replace(pos, search.size(), replacement);
        // Resuming behind the inserted text keeps a replacement that contains the search string
        // from being replaced again.
        pos = text.find(search, pos + replacement.size());
    }
}

// Counts occurrences of the text "varying ", one per occurrence whatever the type. Starting from 2
// for the fog, six varyings fit a limit of 8 and seven do not.
bool CanAddFogVaryings(const std::string& vertexSource, int maxVaryingVectors)
{
    int count = 2;
    size_t pos = vertexSource.find("varying ");
    while (pos != std::string::npos)
    {
        ++count;
        pos = vertexSource.find("varying ", pos + 7);
    }
    return count <= maxVaryingVectors;
}

bool IsArrayUniformName(const char* name, int nameLength, int arraySize, bool* endsWithZeroIndex)
{
    // "a[0]" passes, while a bare "[0]" is too short to have a name before the suffix. The length
    // test also keeps the pointer from going before the start of name.
    bool zeroIndex = nameLength >= 4 && std::strncmp(name + nameLength - 3, "[0]", 3) == 0;
    if (endsWithZeroIndex)
        *endsWithZeroIndex = zeroIndex;
    return arraySize > 1 || zeroIndex;
}

bool PatchShaderFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool perVertexFogColor)
{
    const int variant = perVertexFogColor ? 1 : 0;
    // Both positions lie behind the directive lines, because GLSL allows only white space and
    // comments ahead of #version.
    size_t vertexInsert = SkipGlslPreamble(vertexSource, 0);
    size_t fragmentInsert = SkipGlslPreamble(fragmentSource, 0);
    // One source's version picks the qualifiers for both: 300 selects out and in, while 100 or a
    // missing directive (0) selects varying.
    int version = GetGlslVersion(perVertexFogColor ? vertexSource : fragmentSource, 0);
    const int inOut = version >= kFirstInOutVersion ? 1 : 0;

    vertexSource.insert(vertexInsert, kVertexDeclarations[variant][inOut]);
    fragmentSource.insert(fragmentInsert, kFragmentDeclarations[variant][inOut]);

    // The fog factor is computed right after the statement that writes gl_Position.
    size_t pos = vertexSource.find("gl_Position");
    if (pos == std::string::npos)
        return false;
    pos = vertexSource.find(';', pos);
    if (pos == std::string::npos)
        return false;
    // Skips the line breaks after the statement; with no further text there is no place for the
    // computation.
    pos = vertexSource.find_first_not_of("\n\r", pos + 1);
    if (pos == std::string::npos)
        return false;
    // Modes 1 to 3 map to rows 0 to 2; the test keeps other values from indexing outside the
    // table.
    if (fogMode >= kShaderFogLinear && fogMode <= kShaderFogExp2)
        vertexSource.insert(pos, kFogComputations[fogMode - 1][variant]);

    const char* outputName = nullptr;
    for (const char* name : kFragmentOutputNames)
    {
        if (fragmentSource.find(name) != std::string::npos)
        {
            outputName = name;
            break;
        }
    }
    if (!outputName)
        return false;

    // The search starts at "main" so that braces of earlier functions or structs are passed over.
    size_t mainPos = fragmentSource.find("main");
    if (mainPos == std::string::npos)
        return false;
    size_t brace = fragmentSource.find('{', mainPos);
    if (brace == std::string::npos)
        return false;
    fragmentSource.insert(brace + 1, "\nlowp vec4 _patchFragColor;\n");
    // Starting behind the brace leaves a declaration of the output ahead of main untouched. The
    // blend is added after this replacement, so its write to the real output keeps its name.
    ReplaceAll(fragmentSource, outputName, kPatchColorName, brace + 1);

    // A body without its closing brace has nowhere for the blend to go.
    size_t lastBrace = fragmentSource.rfind('}');
    if (lastBrace == std::string::npos || lastBrace <= brace)
        return false;
    std::string blend;
    // A factor of 1 means no fog. With factor 0.25, colour 0.8 and fog 0.4, this gives 0.8 * 0.25
    // + 0.4 * 0.75 = 0.5, and the mix below gives the same. Alpha is preserved: the vertex code
    // sets the factor's alpha to 1, which makes the premultiplied alpha 0.
    if (perVertexFogColor)
        blend = std::string("\n  ") + outputName + " = _patchFragColor * _norvo_FogVar + _norvo_FogColorPreMul;\n";
    else
        blend =
            std::string("\n  _patchFragColor.rgb = mix (_norvo_FogColor.rgb, _patchFragColor.rgb, _norvo_FogVar); ") +
            outputName + " = _patchFragColor;\n";
    fragmentSource.insert(lastBrace - 1, blend);
    return true;
}
