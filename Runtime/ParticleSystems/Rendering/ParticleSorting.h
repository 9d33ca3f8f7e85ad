#pragma once
// Draw order of a particle buffer, applied in place: the buffer stays sorted after drawing.
#include "Runtime/Foundation/Math/Matrix4x4f.h"

class ParticleBuffer;
struct ParticleRenderData;

// mode is a ParticleSortMode; by distance uses the depth row of sortMatrix (particle space to view
// space). The render data, when given, is permuted along with the particles.
void SortParticles(ParticleBuffer& buffer, int mode, const Matrix4x4f& sortMatrix, ParticleRenderData* data);
