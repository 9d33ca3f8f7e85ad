#pragma once
// Uniforms of linked GLSL programs: discovery into the program's parameter list under engine names,
// and upload through a cache of the last value set at each location, so a value that did not
// change costs no GL call. Main thread only; the program must be current while uniforms are set.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

class ConstantBuffersGLES;
class GpuProgramParameters;
struct BuiltinShaderParamValues;
struct DeviceStateGLES20;
struct GfxFogParams;

// The last 16 bytes set at each location of one program (and fog variant).
class UniformValueCache
{
  public:
    // Entries for locations 0 … count-1, all unknown, so the first set always uploads.
    void Resize(int count);
    void Free() { m_Entries.clear(); }
    int Count() const { return int(m_Entries.size()); }

    // Uploads components (1-4) values unless the location already holds exactly these bytes; an
    // integer uniform gets the values truncated toward zero. True when a GL call was made.
    bool Set(int isInt, int location, const float* values, int components);

  private:
    struct Entry
    {
        uint32_t words[4];
    };
    std::vector<Entry> m_Entries;
};

// Sizes the cache for every vector location of the list and the two extra locations (-1: none).
void SizeUniformCache(UniformValueCache& cache, const GpuProgramParameters& params, int extra0, int extra1);

// Records the program's active uniforms into params and finishes it. A supplied program's samplers
// get the next texture units here; a generated program sets its "u_sampler" units by name.
void DiscoverGlslUniforms(GLuint program, GpuProgramParameters& params, bool suppliedProgram);
// Makes the program current, then discovers it as a supplied program; each of its uniform blocks
// gets its buffer among buffers (the GLES 3 device's; null on GLES 2).
void BindGlslUniforms(DeviceStateGLES20& state, GLuint program, GpuProgramParameters& params,
                      ConstantBuffersGLES* buffers = nullptr);

// Per-draw values of the value parameters as GpuProgramParameters::PrepareValues writes them, in the
// finished record's order: 16 bytes per vector, an int32 count and that many floats per matrix.
class GlslValueStream
{
  public:
    explicit GlslValueStream(const std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    // Null when the stream is exhausted.
    const float* NextVector();
    const float* NextMatrix(int& floatCount);

  private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_Position = 0;
};

// Sets every value parameter from the stream: vectors through the cache, matrices every time;
// members of uniform blocks go into the block's bound buffer among buffers (skipped without
// buffers or when the block is not bound). The per-draw built-ins are not value parameters (the
// record keeps their built-in indices).
void ApplyGlslUniforms(UniformValueCache& cache, const GpuProgramParameters& params,
                       const BuiltinShaderParamValues* builtins, GlslValueStream* stream,
                       ConstantBuffersGLES* buffers = nullptr);

enum : int
{
    kUniformBlockMatrixColumnStride = 16, // bytes from one matrix column to the next in a block
};

// Writes a member of a uniform block into the buffer at position: a vector's columns (integer and
// boolean members as integers truncated toward zero) or a matrix's columns (rows floats each, taken
// from a column-major 4x4) one column stride apart.
void SetUniformBlockMember(ConstantBuffersGLES& buffers, int position, int offset, int isInt, int rows, int columns,
                           const float* values);

// The fog uniform of the patched fog code: (density·sqrt(1/ln 2), density/ln 2, -1/(end-start),
// end/(end-start)), the last two only for linear fog with a non-degenerate range.
void ComputeGlslFogParams(const GfxFogParams& fog, int fogMode, float params[4]);
