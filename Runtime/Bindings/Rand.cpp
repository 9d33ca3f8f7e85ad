/*
 * Creates the scripts' generator on the first call and returns that same object afterwards.
 */
#include "Runtime/Bindings/Rand.h"

#include <ctime>

Rand& GetScriptingRand()
{
    static Rand s_Rand(static_cast<uint32_t>(std::time(nullptr)));
    return s_Rand;
}
