#pragma once
// The six sub-emitter references of a system (two each for birth, collision and death) and the birth
// triggers of the simulation step. Turning a trigger into particles is the component's business.
#include <cstddef>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

class ParticleBuffer;
class ParticleSystem;
struct ParticleRunState;

class SubModule : public ParticleSystemModule
{
  public:
    static constexpr int kSlotCount = 6;
    static constexpr int kSlotsPerKind = 2;

    SubModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "SubModule"; }

    // The systems the slots resolve to, in slot order, packed to the front; their number.
    int GetSubEmitters(ParticleSystem* out[kSlotCount]) const;
    int GetSubEmittersBirth(ParticleSystem* out[kSlotsPerKind]) const { return GetOfKind(0, out); }
    int GetSubEmittersCollision(ParticleSystem* out[kSlotsPerKind]) const { return GetOfKind(1, out); }
    int GetSubEmittersDeath(ParticleSystem* out[kSlotsPerKind]) const { return GetOfKind(2, out); }
    // 0 for a kind outside birth, collision and death.
    int GetSubEmitterCount(int kind) const;

    // Birth triggers for particles [first, end) that have just advanced by dt; runs in the parent's job.
    static void UpdateBirth(ParticleSystem& parent, ParticleRunState& state, ParticleBuffer& buffer, size_t first,
                            size_t end, float dt);

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Slot order: birth, birth1, collision, collision1, death, death1.
    PPtr<ParticleSystem> slots[kSlotCount];

  private:
    int GetOfKind(int kind, ParticleSystem* out[kSlotsPerKind]) const;
};
