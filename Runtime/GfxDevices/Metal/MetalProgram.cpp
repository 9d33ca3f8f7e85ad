/*
 * Compiles generated fixed-function Metal source and keeps the programs in two process-wide maps,
 * one per stage. GetFFPrograms looks the key up in both and builds just the missing half; since
 * the maps order the same key type with different comparers, one stage can hit while the other
 * misses. The pointers it hands out stay valid until ClearFFPrograms, as the maps own the programs
 * and nothing else here erases an entry.
 */
#include "Runtime/GfxDevices/Metal/MetalProgram.h"

#include <map>
#include <memory>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/GfxDevices/Metal/FFMetalShaderGenerator.h"
#include "Runtime/GfxDevices/Metal/FFMetalUniforms.h"
#include "Runtime/GfxDevices/Metal/FFProgramKey.h"

namespace
{
std::map<FFProgramKey, std::unique_ptr<MetalProgram>, FFVertexKeyLess> s_VertexPrograms;
std::map<FFProgramKey, std::unique_ptr<MetalProgram>, FFFragmentKeyLess> s_FragmentPrograms;
int s_Compiles = 0;

MTLLibraryRef Compile(MTLDevice& device, const std::string& source)
{
    // Counted before the attempt, so failed compiles are included.
    ++s_Compiles;
    MTLError error;
    MTLLibraryRef library = device.newLibraryWithSource(source, &error);
    // The log depends on the missing library, not on the error object: messages that come with a
    // usable library are not printed.
    if (!library)
        ConsolePrintf("Metal: Error compiling shader: %s\n%s\n", error.localizedDescription.c_str(),
                      error.localizedFailureReason.c_str());
    return library;
}

std::unique_ptr<MetalProgram> MakeProgram(const MTLLibraryRef& library, const char* entry, uint32_t size,
                                          const std::vector<FFUniformMember>& members)
{
    std::unique_ptr<MetalProgram> program(new MetalProgram);
    // A failed compile still yields a program, with a null function, so callers must test the
    // function and not the program pointer.
    program->function = library ? library->newFunctionWithName(entry) : nullptr;
    program->label = entry;
    program->constantSize = size;
    // Only the address is kept, so the list must outlive the program.
    program->members = &members;
    return program;
}
} // namespace

void GetFFPrograms(MTLDevice& device, const FFProgramKey& key, const MetalProgram** outVertex,
                   const MetalProgram** outFragment)
{
    auto vertex = s_VertexPrograms.find(key);
    auto fragment = s_FragmentPrograms.find(key);
    const bool haveVertex = vertex != s_VertexPrograms.end(), haveFragment = fragment != s_FragmentPrograms.end();
    if (!haveVertex && !haveFragment)
    {
        // One library holds both entry points here, so a new pair costs one compile instead of
        // two.
        const MTLLibraryRef library = Compile(device, BuildFFProgramSource(key));
        vertex = s_VertexPrograms
                     .emplace(key, MakeProgram(library, kFFVertexEntry, kFFVertexBlockSize, GetFFVertexUniforms()))
                     .first;
        fragment =
            s_FragmentPrograms
                .emplace(key, MakeProgram(library, kFFFragmentEntry, kFFFragmentBlockSize, GetFFFragmentUniforms()))
                .first;
    }
    else if (!haveVertex)
        vertex = s_VertexPrograms
                     .emplace(key, MakeProgram(Compile(device, BuildFFVertexSource(key)), kFFVertexEntry,
                                               kFFVertexBlockSize, GetFFVertexUniforms()))
                     .first;
    else if (!haveFragment)
        fragment = s_FragmentPrograms
                       .emplace(key, MakeProgram(Compile(device, BuildFFFragmentSource(key)), kFFFragmentEntry,
                                                 kFFFragmentBlockSize, GetFFFragmentUniforms()))
                       .first;
    *outVertex = vertex->second.get();
    *outFragment = fragment->second.get();
}

int GetFFLibraryCompileCount()
{
    return s_Compiles;
}

void ClearFFPrograms()
{
    s_VertexPrograms.clear();
    s_FragmentPrograms.clear();
    s_Compiles = 0;
}
