// A velocity blur's reconstruction frame (its OnRenderImage at 960 x 640, the headless player's screen, blur
// mode 2: the velocity pass, the tile and neighbour maxima and the reconstruction) in a started engine on
// the player's device, drawn by Mesa's rasterizer, against the same passes written as a plain GLES program
// (PlainGlesVelocity.cpp), whose picture is compared with the effect's, and against the same blits, values
// and temporaries issued by a plain C# loop with the effect's own material. The goal: at most 1.1 times each.
#include "EffectBenchPair.h"
#include "PlainGlesVelocity.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"

namespace
{
PlainGlesVelocity g_Gles;

// The plain program draws with the effect's own matrix from one frame's clip space to the last one's, as
// the loops' prepared effect left it; false when it cannot be read.
bool Prepare(int width, int height)
{
    MonoClass* loops = GetMonoManager().FindClass("ImageEffectsBenchLoops.dll", "NorvoBench", "VelocityBlurBenchLoops");
    MonoMethod* read = loops ? mono_class_get_method_from_name(loops, "ToPreviousMatrix", 0) : nullptr;
    MonoObject* exception = nullptr;
    MonoObject* answer = read ? mono_runtime_invoke(read, nullptr, nullptr, &exception) : nullptr;
    MonoArray* columns = reinterpret_cast<MonoArray*>(answer);
    if (!answer || exception || mono_array_length(columns) != 16)
        return false;
    return g_Gles.Prepare(width, height, reinterpret_cast<const float*>(mono_array_addr_with_size(columns, 4, 0)));
}
} // namespace

int main(int argc, char** argv)
{
    EffectBenchPair pair{"VelocityBlurBenchLoops",
                         "VelocityBlur",
                         "velocity_over_plain_loop",
                         "velocity blur frame / plain loop of the same blits",
                         2,
                         1.1,
                         &Prepare,
                         [](int frames) { g_Gles.Frames(frames); },
                         "velocity_over_plain_gles"};
    pair.glesPicture = [] { return g_Gles.Picture(); };
    return RunEffectBenchPair(argc, argv, pair);
}
