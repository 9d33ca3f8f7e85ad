#pragma once
// The modules whose simulation is not built yet: each keeps its enabled flag (off by default) and
// its serialized "enabled", and takes its own file with its fields. The system owns all of them from
// the start, so a disabled module is skipped, never absent.
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

#define NORVO_ENABLED_ONLY_MODULE(Name, EnabledByDefault)                                                              \
    class Name : public ParticleSystemModule                                                                           \
    {                                                                                                                  \
      public:                                                                                                          \
        Name() : ParticleSystemModule(EnabledByDefault) {}                                                             \
        static const char* GetTypeString() { return #Name; }                                                           \
    };

#undef NORVO_ENABLED_ONLY_MODULE
