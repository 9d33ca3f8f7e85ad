#include "Runtime/Objects/Managers/ModuleInterfaces.h"

namespace
{
IPhysics* s_Physics = nullptr;
IRaycast* s_Raycast = nullptr;
ITerrainManager* s_Terrain = nullptr;
IAudio* s_Audio = nullptr;
IPhysics2D* s_Physics2D = nullptr;
IAnimation* s_Animation = nullptr;
IAnimationStateNetworkProvider* s_AnimationStateNetworkProvider = nullptr;
} // namespace

IPhysics* GetIPhysics()
{
    return s_Physics;
}
void SetIPhysics(IPhysics* physics)
{
    s_Physics = physics;
}
IRaycast* GetIRaycast()
{
    return s_Raycast;
}
void SetIRaycast(IRaycast* raycast)
{
    s_Raycast = raycast;
}
ITerrainManager* GetITerrainManager()
{
    return s_Terrain;
}
void SetITerrainManager(ITerrainManager* terrain)
{
    s_Terrain = terrain;
}
IAudio* GetIAudio()
{
    return s_Audio;
}
void SetIAudio(IAudio* audio)
{
    s_Audio = audio;
}
IPhysics2D* GetIPhysics2D()
{
    return s_Physics2D;
}
void SetIPhysics2D(IPhysics2D* physics2D)
{
    s_Physics2D = physics2D;
}
IAnimation* GetIAnimation()
{
    return s_Animation;
}
void SetIAnimation(IAnimation* animation)
{
    s_Animation = animation;
}
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider()
{
    return s_AnimationStateNetworkProvider;
}
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    s_AnimationStateNetworkProvider = provider;
}
ITimeUpdateGate* GetTimeUpdateGate()
{
    return nullptr;
}
