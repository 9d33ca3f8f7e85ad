#pragma once
// The project-wide list of shaders every build carries, whether or not a scene references them.
// Holding the references is its whole effect. A global manager (class id 30, manager slot 6) loaded
// from the global-manager file at start-up; its class's initialise and clean-up steps create and
// destroy the render manager.
#include <vector>

#include "Runtime/CameraRendering/ReferencedClassNames.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"

class GraphicsSettings : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(GraphicsSettings, ClassID::kGraphicsSettings, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    typedef std::vector<PPtr<ShaderClassName>> ShaderList;

    explicit GraphicsSettings(MemLabel label) : GlobalGameManager(label) {}
    ~GraphicsSettings() override = default;

    static void InitializeClass();
    static void CleanupClass();

    // Keeps the list as it is.
    void ResetToDefaults() override {}

    const ShaderList& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    ShaderList& GetAlwaysIncludedShaders() { return m_AlwaysIncludedShaders; }

  private:
    ShaderList m_AlwaysIncludedShaders;
};
