#pragma once
// What meshes need of the graphics device, which lives above this library: creating and deleting the
// vertex buffer a mesh draws from, and waiting until the device no longer reads a mesh's data. Filled by the
// application's assembly point (InstallEngineServices) with the current device's operations; a test installs its own. A
// null slot makes no buffer (the mesh then draws nothing) and deletes nothing. Main thread only; written while no frame
// runs.
#include <cstdint>

class VBO;

struct MeshDeviceServices
{
    VBO* (*createVBO)() = nullptr;
    void (*deleteVBO)(VBO* vbo) = nullptr;
    // Returns once the render thread has passed the fence; null returns at once (no render thread).
    void (*waitOnCPUFence)(uint32_t fence) = nullptr;
};

// Copies the table; an all-null table removes every service.
void SetMeshDeviceServices(const MeshDeviceServices& services);
const MeshDeviceServices& GetMeshDeviceServices();
