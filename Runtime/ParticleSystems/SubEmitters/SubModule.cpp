#include "Runtime/ParticleSystems/SubEmitters/SubModule.h"

#include <algorithm>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemState.h"

int SubModule::GetSubEmitters(ParticleSystem* out[kSlotCount]) const
{
    int n = 0;
    for (const PPtr<ParticleSystem>& slot : slots)
        if (ParticleSystem* system = slot.Get())
            out[n++] = system;
    return n;
}

int SubModule::GetOfKind(int kind, ParticleSystem* out[kSlotsPerKind]) const
{
    int n = 0;
    if (kind < 0 || kind >= kSlotCount / kSlotsPerKind)
        return 0;
    for (int s = kind * kSlotsPerKind; s < (kind + 1) * kSlotsPerKind; ++s)
        if (ParticleSystem* system = slots[s].Get())
            out[n++] = system;
    return n;
}

int SubModule::GetSubEmitterCount(int kind) const
{
    ParticleSystem* systems[kSlotsPerKind];
    return GetOfKind(kind, systems);
}

void SubModule::UpdateBirth(ParticleSystem& parent, ParticleRunState& state, ParticleBuffer& buffer, size_t first,
                            size_t end, float dt)
{
    const std::vector<SubEmitterSlot>& births = state.subEmitters[kSubEmitterBirth];
    const int count = std::min<int>(static_cast<int>(births.size()), buffer.GetNumEmitAccumulators());
    for (int i = 0; i < count; ++i)
    {
        const SubEmitterSlot& slot = births[i];
        std::vector<float>& accumulator = buffer.emitAccumulator[i];
        for (size_t j = first; j < end && j < buffer.Count(); ++j)
        {
            // The particle's age at the start of the step, from the moment the sub-system would start.
            const float age = std::max(buffer.startLifetime[j] - buffer.lifetime[j] - dt, 0.0f) - slot.startDelay;
            if (age < 0.0f || age >= slot.duration)
                continue;
            EmissionProgress progress;
            progress.toEmitAccumulator = accumulator[j];
            parent.TriggerSubEmitter(progress, slot, buffer, kSubEmitterBirth, i, j, age, dt, slot.duration);
            accumulator[j] = progress.toEmitAccumulator;
        }
    }
}

template <class TransferFunction> void SubModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(slots[0], "subEmitterBirth");
    transfer.Transfer(slots[1], "subEmitterBirth1");
    transfer.Transfer(slots[2], "subEmitterCollision");
    transfer.Transfer(slots[3], "subEmitterCollision1");
    transfer.Transfer(slots[4], "subEmitterDeath");
    transfer.Transfer(slots[5], "subEmitterDeath1");
}

template void SubModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void SubModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void SubModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void SubModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
