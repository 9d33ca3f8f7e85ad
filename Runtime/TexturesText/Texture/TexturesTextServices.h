#pragma once
// The calls the texture code makes into subsystems above it. Filled at the engine's assembly point;
// an empty slot is skipped. Main thread.
struct TexturesTextServices
{
    // Procedural materials unload and/or re-upload their textures (after the texture reload loops).
    void (*reloadProceduralMaterials)(bool unload, bool load) = nullptr;
};

const TexturesTextServices& GetTexturesTextServices();
void SetTexturesTextServices(const TexturesTextServices& services);
