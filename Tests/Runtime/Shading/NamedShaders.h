#pragma once
// A name resolver over a table the test fills; the test keeps the shaders.
#include <map>
#include <string>

#include "Runtime/Shading/RuntimeShader.h"

class NamedShaders : public ShaderKit::ShaderNameResolver
{
  public:
    ShaderKit::RuntimeShader* Resolve(const std::string& name) override
    {
        std::map<std::string, ShaderKit::RuntimeShader*>::iterator it = shaders.find(name);
        return it == shaders.end() ? nullptr : it->second;
    }
    std::map<std::string, ShaderKit::RuntimeShader*> shaders;
};
