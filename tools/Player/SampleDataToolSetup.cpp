/*
 * Collects, by the build's feature macros, the class registrations and scene generators that the
 * data tool needs. The two functions serve different moments: the classes are registered once for
 * the whole run, the generators are added to every scene builder. A library's include and its
 * calls stand under the same macro, so both have to be changed together.
 */
#include "tools/Player/SampleDataToolSetup.h"

#include "tools/GameContent/GameContentGenerators.h"
#include "tools/Player/SampleSceneGenerators.h"
#include "tools/SceneBuilder/SceneBuilder.h"
#ifdef NORVO_SAMPLE_HAS_PHYSICS3D
#include "Runtime/Physics3D/Physics3DModule.h"
#endif
#ifdef NORVO_SAMPLE_HAS_TERRAIN
#include "Runtime/TerrainSystem/TerrainModule.h"
#endif
#ifdef NORVO_PLAYER_HAS_PHYSICS2D
#include "Runtime/Physics2D/Physics2DModule.h"
#endif
#ifdef NORVO_SAMPLE_HAS_CANVAS
#include "Runtime/Canvas/CanvasInstall.h"
#endif
#ifdef NORVO_SAMPLE_HAS_NAVIGATION
#include "Runtime/Navigation/NavigationModule.h"
#endif
#ifdef NORVO_SAMPLE_HAS_NAVMESH_BAKE
#include "tools/Player/SampleNavMeshGenerators.h"
#endif
#ifdef NORVO_SAMPLE_HAS_PARTICLES
#include "Runtime/ParticleSystems/ParticleSystemsClasses.h"
#endif
#ifdef NORVO_PLAYER_HAS_SCRIPTING
#include "Runtime/Mono/ScriptClasses/MonoClasses.h"
#endif
#ifdef NORVO_PLAYER_HAS_SOUND
#include "tools/Player/SampleAudioGenerators.h"
#endif
#ifdef NORVO_SAMPLE_HAS_PROCEDURAL
#include "tools/Player/SampleProceduralGenerators.h"
#endif

// The physics settings are written by a running physics module, so they carry the kit's values.
void RegisterSampleToolClasses()
{
    // The sample data's own classes are registered in every build; those below depend on the
    // libraries built in.
    RegisterSampleDataClasses();
#ifdef NORVO_SAMPLE_HAS_PHYSICS3D
    RegisterPhysics3DClasses(0);
#endif
#ifdef NORVO_SAMPLE_HAS_TERRAIN
    RegisterTerrainClasses(0);
#endif
#ifdef NORVO_PLAYER_HAS_PHYSICS2D
    RegisterPhysics2DClasses();
#endif
#ifdef NORVO_SAMPLE_HAS_CANVAS
    RegisterCanvasClasses();
#endif
#ifdef NORVO_SAMPLE_HAS_NAVIGATION
    RegisterNavigationClasses(0);
#endif
#ifdef NORVO_SAMPLE_HAS_PARTICLES
    RegisterParticleSystemsClasses();
#endif
#ifdef NORVO_PLAYER_HAS_SCRIPTING
    RegisterMonoClasses();
#endif
#ifdef NORVO_PLAYER_HAS_SOUND
    RegisterSampleAudioClasses();
#endif
#ifdef NORVO_SAMPLE_HAS_PROCEDURAL
    RegisterSampleProceduralClasses();
#endif
}

// Called once per SceneBuilder, since both the content folder and the generators belong to the
// builder passed in.
void AddSampleToolGenerators(SceneBuilder& builder, const std::string& contentFolder)
{
    builder.SetContentFolder(contentFolder);
    AddGameContentGenerators(builder);
#ifdef NORVO_PLAYER_HAS_SOUND
    AddSampleAudioGenerators(builder);
    // The content's sound generators are kept apart from the other content generators because they
    // are added only in a build with sound.
    AddGameContentSoundGenerators(builder);
#endif
#ifdef NORVO_SAMPLE_HAS_PROCEDURAL
    AddSampleProceduralGenerators(builder);
#endif
#ifdef NORVO_SAMPLE_HAS_NAVMESH_BAKE
    // Baking has a macro of its own, so a build can register the navigation classes without
    // offering the bake generators.
    AddSampleNavMeshGenerators(builder);
#endif
}
