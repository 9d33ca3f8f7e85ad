#include <dlfcn.h>

#include <cstdio>

#include "DetourSide.h"

const DetourSide* LoadDetourSide()
{
    static const DetourSide* table = []() -> const DetourSide*
    {
        // Deep binding: Detour's calls into itself must not reach the engine's classes of the same names.
        void* module = dlopen(NORVO_DETOUR_SIDE_MODULE, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
        if (!module)
        {
            std::printf("the Detour side did not load: %s\n", dlerror());
            return nullptr;
        }
        using TableFunction = const DetourSide* (*)();
        const TableFunction get = reinterpret_cast<TableFunction>(dlsym(module, "NorvoDetourSideTable"));
        if (!get)
            std::printf("the Detour side has no table\n");
        return get ? get() : nullptr;
    }();
    return table;
}
