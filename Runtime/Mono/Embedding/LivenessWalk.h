#pragma once
// Walks the managed heap from roots (the static fields of given images, or one managed object) and
// reports every reachable managed object whose class is the filter class or derives from it, in
// batches of at most 64, each object once per walk. The unused-asset collector uses it to learn which
// engine objects managed code still holds.
//
//   LivenessWalk* walk = LivenessWalk::Begin(objectClass, capacity, &Report, &state);
//   LivenessWalk::WalkStatics(walk, images);
//   LivenessWalk::WalkFromRoot(instance, walk);
//   LivenessWalk::End(walk);
//
// Main thread, with no other thread running managed code (the loading thread parked). Between Begin
// and End no managed code may run; collections are held off (the collector does not move objects, so
// the addresses kept stay valid) and objects are remembered in a visited set, never marked in their
// headers. The callback must not allocate managed memory. Static constructors never run.
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

class LivenessWalk
{
  public:
    typedef void (*Callback)(ScriptingObject** objects, int count, void* userData);
    enum
    {
        kBatchSize = 64
    };

    // A null filter accepts every object. The capacity sizes the visited list and the work stack.
    static LivenessWalk* Begin(ScriptingClass* filter, int capacity, Callback callback, void* userData);
    // The static fields of every class of the images, core library classes left out.
    static void WalkStatics(LivenessWalk* walk, const std::vector<ScriptingImage*>& images);
    // What the object reaches; the root itself is traced, not reported.
    static void WalkFromRoot(ScriptingObject* root, LivenessWalk* walk);
    // Lets collections run again and frees the walk.
    static void End(LivenessWalk* walk);

  private:
    struct State;
    State* m_State = nullptr;
};
