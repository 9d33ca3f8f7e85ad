/*
 * One function-local string, built on first use, backs both getter and setter.
 */
#include "Runtime/Shading/CurrentShaderName.h"

namespace
{
std::string& Name()
{
    static std::string name;
    return name;
}
} // namespace

const std::string& GetCurrentShaderName()
{
    return Name();
}

void SetCurrentShaderName(const std::string& name)
{
    Name() = name;
}
