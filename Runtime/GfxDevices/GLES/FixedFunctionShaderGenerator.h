#pragma once
// GLSL for a fixed-function key: version 100 for the GLES 2 device (pass 200), "300 es" for the
// GLES 3 device (pass 300). Pure text work; reports unsupported combiner parts and writes a
// replacement for them.
#include <string>

struct FixedFunctionStateGLES;

std::string GenerateFixedFunctionVertexShader(const FixedFunctionStateGLES& key, int glslVersion);
std::string GenerateFixedFunctionFragmentShader(const FixedFunctionStateGLES& key, int glslVersion);

// Combiner word layout, as the shader system encodes a texture stage's combine expression.
enum CombinerSource : int
{
    kCombinerSourcePrevious = 0,
    kCombinerSourceTexture = 1,
    kCombinerSourceConstant = 2,
    kCombinerSourcePrimary = 3,
};
enum CombinerOperand : int
{
    kCombinerOperandColor = 0,
    kCombinerOperandAlpha = 1,
    kCombinerOperandOneMinusColor = 2,
    kCombinerOperandOneMinusAlpha = 3,
};
enum CombinerOperation : int
{
    kCombinerReplace = 0,
    kCombinerModulate = 1,
    kCombinerAdd = 2,
    kCombinerAddSigned = 3,
    kCombinerSubtract = 4,
    kCombinerDot3 = 6,
    kCombinerDot3RGBA = 7,
};
enum : unsigned
{
    kCombinerThreeOperandBit = 1u << 15,
};
// A two-operand word: op(A, B) × scale.
inline unsigned MakeCombinerWord(int operation, int sourceA, int operandA, int sourceB, int operandB, int scale)
{
    return unsigned(sourceB) | unsigned(operandB) << 2 | unsigned(operation) << 8 | unsigned(sourceA) << 16 |
           unsigned(operandA) << 18 | unsigned(scale) << 24;
}
