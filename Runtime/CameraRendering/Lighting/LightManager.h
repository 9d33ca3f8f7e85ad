#pragma once
// Every enabled light whose game object is active, in the order the lights became enabled. Created
// and destroyed by the render settings' class steps; lights add and remove themselves. The list holds
// lights by pointer only while they are listed: a light leaves it before it is destroyed. Main thread.
#include <vector>

class Light;

class LightManager
{
  public:
    // Moves the light to the end when it is listed already.
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    const std::vector<Light*>& GetAllLights() const { return m_Lights; }
    // Listed lights of the type whose culling mask holds layer (0..31; others match nothing).
    std::vector<Light*> GetLights(int type, int layer) const;

  private:
    std::vector<Light*> m_Lights;
};

void CreateLightManager();
void DestroyLightManager();
bool IsLightManager();
// Creates the manager on first use outside the class steps (tests that register no settings).
LightManager& GetLightManager();
