// The shader-language parser over arbitrary text. The first input byte picks the renderer the
// sub-program filter follows; a parse either fails with a message or gives a tree that is deleted.
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Shading/Parser/ShaderParseTree.h"
#include "Runtime/Shading/Parser/ShaderParser.h"
#include "Runtime/Shading/ShaderErrors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MemoryManager::StaticInitialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 16))
        return 0;
    static const int kRenderers[] = {8, 11, 16, 4};
    const int renderer = kRenderers[data[0] % 4];
    ShaderErrors errors;
    ShaderKit::ParserShader* shader =
        ShaderKit::ParseShader(reinterpret_cast<const char*>(data + 1), size - 1, renderer, errors);
    // A failed parse always says why.
    if (!shader && !errors.HasErrors())
        abort();
    delete shader;
    return 0;
}
