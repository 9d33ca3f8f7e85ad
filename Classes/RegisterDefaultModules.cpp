#include "Classes/RegisterDefaultModules.h"

#include "Runtime/Animator/AnimationModule.h"
#include "Runtime/Canvas/CanvasInstall.h"
#include "Runtime/Navigation/NavigationModule.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics3D/Physics3DModule.h"
#include "Runtime/Sound/AudioModule.h"
#include "Runtime/TerrainSystem/TerrainModule.h"

// Order: navigation, legacy animation, 3D physics, terrain, 2D physics, audio, canvas UI; each
// module adds its line as it lands.
void RegisterDefaultModules()
{
    RegisterNavigationModule();
    RegisterAnimationModule();
    RegisterStaticModule(GetPhysics3DModuleDescriptor());
    RegisterStaticModule(GetTerrainModuleDescriptor());
    RegisterStaticModule(GetPhysics2DModuleDescriptor());
    // Also installs the audio interface.
    RegisterAudioModule();
    RegisterCanvasModule();
}
