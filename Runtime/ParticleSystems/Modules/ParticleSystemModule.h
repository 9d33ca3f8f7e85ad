#pragma once
// What every particle module shares: an enabled flag, serialized first and padded to 4 bytes. A
// disabled module is skipped, never absent; its per-particle work is called directly by the system's
// passes, so the destructor is the only virtual operation.
class ParticleSystemModule
{
  public:
    explicit ParticleSystemModule(bool enabledByDefault) : enabled(enabledByDefault) {}
    virtual ~ParticleSystemModule() = default;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
    }

    bool enabled;
};
