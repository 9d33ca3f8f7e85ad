/*
 * Drives the shader lexer by itself, without the grammar, and compares token codes, values and
 * line counts. Scan owns the whole cycle: it points the shared scan context at an error list,
 * begins the scan, pulls tokens until code 0, ends the scan and clears the context. Codes is the
 * short form for tests that care just about which tokens come out. Many words mean different
 * things depending on what came before, so the texts often start with a word that puts the lexer
 * in the right state.
 */
#include "Runtime/Shading/Parser/ShaderLexer.h"

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Shading/Parser/ShaderParseContext.h"
#include "Runtime/Shading/ShaderErrors.h"
#include "ShaderGrammar.h"
#include "Tests/Runtime/Shading/ShadingTest.h"

namespace
{
// Just the value member that belongs to the code is filled; the others stay zero or empty.
struct Token
{
    int code;
    int ival;
    float fval;
    std::string text;
};

// Scans the whole text; messages go to errors.
std::vector<Token> Scan(const std::string& text, ShaderErrors& errors, int* endLine = nullptr)
{
    // The context keeps a bare pointer to the caller's list, so it must be set before scanning
    // starts and reset before that list can go away.
    ShaderKit::GetShaderScanContext().errors = &errors;
    BeginShaderScan(text.data(), text.size());
    std::vector<Token> tokens;
    for (int code = NextShaderToken(); code != 0; code = NextShaderToken())
    {
        Token token = {code, 0, 0, ""};
        // shaderlanglval is overwritten by the next token, so its value is copied now, from the
        // member that fits the code.
        if (code == ID || code == STRING || code == BRACKETED_NAME)
            token.text = shaderlanglval.sval;
        else if (code == NUMBER)
            token.fval = shaderlanglval.fval;
        else
            token.ival = shaderlanglval.ival;
        tokens.push_back(token);
    }
    // Read while the scan is still open.
    if (endLine)
        *endLine = GetShaderScanLine();
    EndShaderScan();
    ShaderKit::GetShaderScanContext().errors = nullptr;
    // Comes after the loop has copied the strings, so no token refers to the cleared texts.
    ShaderKit::GetShaderScanContext().texts.clear();
    return tokens;
}

// Messages are dropped here, so an early stop shows up just as a shorter list of codes.
std::vector<int> Codes(const std::string& text)
{
    ShaderErrors errors;
    std::vector<int> codes;
    for (const Token& token : Scan(text, errors))
        codes.push_back(token.code);
    return codes;
}

struct ValueCase
{
    const char* text; // the last token's value is checked
    int code;
    int value;
};

// The leading words select the state in which the last word has its meaning. Mask letters combine
// in either case: RGBA gives 15 and rb gives 10. Fog mode Global gives -1, the value at which a
// pass uses the global mode.
const ValueCase kValueCases[] = {
    {"shader", SHADER, 0},
    {"SHADER", SHADER, 0},
    {"ColorMask RGBA", COLOR_MASK_BITS, 15},
    {"ColorMask rb", COLOR_MASK_BITS, 10},
    {"ColorMask 0", COLOR_MASK_BITS, 0},
    {"ZTest LEqual", COMPARE_FUNC, 4},
    {"Cull Front", CULL_MODE, 1},
    {"Blend SrcAlpha", BLEND_FACTOR, 5},
    {"Blend OneMinusConstantAlpha", BLEND_FACTOR, 0},
    {"BlendOp LogicalOrInverted", BLEND_OPERATION, 20},
    {"Fog { Mode Exp2", FOG_MODE, 3},
    {"Fog { Mode Global", FOG_MODE, -1},
    {"Stencil { Pass IncrWrap", STENCIL_OP, 6},
    {"Stencil { Comp Greater", COMPARE_FUNC, 5},
    {"Bind \"x\" TexCoord3", VERTEX_CHANNEL, 8},
    {"Bind \"x\" ATTR15", VERTEX_CHANNEL, 28},
    {"Bind \"x\" Color0", VERTEX_CHANNEL, 2},
    {"SetTexture [_A] { TexGen CubeNormal", TEXGEN_MODE, 5},
    {"SetTexture [_A] { combine Texture Alpha", COMBINER_SOURCE, 5},
    {"ColorMaterial AmbientAndDiffuse", COLOR_MATERIAL_MODE, 2},
    {"Rect", TEXTURE_DIM, 2},
    {"Cube", TEXTURE_DIM, 4},
};
} // namespace

using ShaderLexerTest = ShadingTest;

TEST_F(ShaderLexerTest, KeywordsAndTheirValuesPerState)
{
    for (const ValueCase& c : kValueCases)
    {
        SCOPED_TRACE(c.text);
        ShaderErrors errors;
        const std::vector<Token> tokens = Scan(c.text, errors);
        // back() needs at least one token.
        ASSERT_FALSE(tokens.empty());
        EXPECT_EQ(c.code, tokens.back().code);
        EXPECT_EQ(c.value, tokens.back().ival);
    }
}

TEST_F(ShaderLexerTest, LongestMatchAndStatesDecideWhatAWordIs)
{
    EXPECT_EQ(std::vector<int>({ID}), Codes("Shaders"));
    EXPECT_EQ(std::vector<int>({COLORMASK}), Codes("ColorMask"));
    // One letter outside the mask set turns the whole word into an identifier.
    EXPECT_EQ(std::vector<int>({COLORMASK, ID}), Codes("ColorMask rgbx"));
    // Two spaces: not the alpha source.
    EXPECT_EQ(std::vector<int>({SETTEXTURE, COMBINER_SOURCE, ID}), Codes("SetTexture Previous  Alpha"));
    // ZTest with a property name stays in its state: these are identifiers until a keyword.
    EXPECT_EQ(std::vector<int>({ZTEST, BRACKETED_NAME, ID, ID, NUMBER, ID, PASS, SETTEXTURE}),
              Codes("ZTest [_Z] SetTexture Float 2D Pass SetTexture"));
    // In a texture block "Color" is an identifier until its brace closes.
    EXPECT_EQ(std::vector<int>({TEXTURE_DIM, ID, '}', COLOR}), Codes("2D Color } Color"));
    // Inside SetTexture, Bind does not switch to the channel names, so Vertex stays an identifier.
    EXPECT_EQ(std::vector<int>({SETTEXTURE, BIND, STRING, ID}), Codes("SetTexture Bind \"v\" Vertex"));
    // A plus sign is a token of its own, unlike a leading minus, which belongs to the number.
    EXPECT_EQ(std::vector<int>({'+', NUMBER}), Codes("+1"));
}

TEST_F(ShaderLexerTest, NumbersNamesAndStrings)
{
    ShaderErrors errors;
    int line = 0;
    // A number holds one dot at most, so 1..5 splits into 1. and .5, which makes seven tokens in
    // all.
    const std::vector<Token> tokens = Scan("-.5 1. 1..5 [_MainTex] [My Tex (1)] \"a\nb\nc\"", errors, &line);
    ASSERT_EQ(7u, tokens.size());
    EXPECT_FLOAT_EQ(-0.5f, tokens[0].fval);
    EXPECT_FLOAT_EQ(1.0f, tokens[1].fval);
    EXPECT_FLOAT_EQ(1.0f, tokens[2].fval);
    EXPECT_EQ(NUMBER, tokens[3].code);
    EXPECT_FLOAT_EQ(0.5f, tokens[3].fval);
    EXPECT_EQ("_MainTex", tokens[4].text);
    EXPECT_EQ("My Tex (1)", tokens[5].text);
    EXPECT_EQ("a\nb\nc", tokens[6].text);
    EXPECT_EQ(3, line); // the string moved the counter by two
    // A space right after the bracket prevents a bracketed name, though spaces further in are
    // allowed.
    EXPECT_EQ(std::vector<int>({'[', ID, ']'}), Codes("[ a]"));
    EXPECT_EQ(std::vector<int>({'[', ']'}), Codes("[]"));
    // Exponents are not read: 1 is the number and e5 an identifier.
    EXPECT_EQ(std::vector<int>({NUMBER, ID}), Codes("1e5"));
}

TEST_F(ShaderLexerTest, CommentsAndLineEnds)
{
    ShaderErrors errors;
    int line = 0;
    // Block comments nest, so the first closing mark ends just the inner one.
    EXPECT_EQ(std::vector<int>({PASS}), Codes("/* a /* nested */ still */ Pass"));
    Scan("a\r\nb\n\rc\rd\ne // x\n", errors, &line);
    EXPECT_EQ(6, line);
    const std::vector<Token> open = Scan("Pass /* never closed", errors);
    EXPECT_EQ(1u, open.size());
    // The list is shared with the scan above, so a count of 1 also shows that scan reported
    // nothing.
    ASSERT_EQ(1u, errors.Count());
    EXPECT_EQ("Parse error: Block comment not closed (EOF in comment)", errors.GetMessages().begin()->text);
}

TEST_F(ShaderLexerTest, Directives)
{
    {
        ShaderErrors errors;
        int line = 0;
        Scan("a\n#LINE 40\nb", errors, &line);
        // The number applies to the line after the directive, where b stands.
        EXPECT_EQ(40, line);
        // An absurd line number saturates.
        Scan("#LINE 99999999999999999999999\n\n\"\n\"/*\n*/", errors, &line);
        // The later line ends sit in plain text, a string and a block comment, so each of these
        // must stop counting at the int maximum instead of overflowing.
        EXPECT_EQ(2147483647, line); // and stays there
        EXPECT_TRUE(errors.IsEmpty());
    }
    {
        ShaderErrors errors;
        const std::vector<Token> tokens = Scan("#warning careful here\nPass", errors);
        EXPECT_EQ(1u, tokens.size());
        ASSERT_EQ(1u, errors.Count());
        // A warning keeps just the text after the directive, without the "Parse error:" prefix,
        // and scanning goes on to Pass.
        EXPECT_EQ("careful here", errors.GetMessages().begin()->text);
        EXPECT_TRUE(errors.GetMessages().begin()->warning);
        EXPECT_EQ(1, errors.GetMessages().begin()->line);
    }
    {
        ShaderErrors errors;
        const std::vector<Token> tokens = Scan("#error\nPass", errors);
        EXPECT_TRUE(tokens.empty()); // the stream ends
        ASSERT_EQ(1u, errors.Count());
        EXPECT_EQ("Parse error: #error not terminated", errors.GetMessages().begin()->text);
        EXPECT_TRUE(errors.HasErrors());
    }
    {
        ShaderErrors errors;
        Scan("#LINE 12", errors);
        // The directive needs a line end after its number; the end of the text does not count as
        // one.
        EXPECT_EQ("Parse error: EOF in #LINE directive", errors.GetMessages().begin()->text);
    }
}
