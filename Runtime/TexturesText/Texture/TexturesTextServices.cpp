#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
TexturesTextServices gTexturesTextServices;
}

const TexturesTextServices& GetTexturesTextServices()
{
    return gTexturesTextServices;
}

void SetTexturesTextServices(const TexturesTextServices& services)
{
    gTexturesTextServices = services;
}
