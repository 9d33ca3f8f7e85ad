// The managed math types against the engine's native math: 1M Vector3 operations and 1M rotations of
// a vector by a quaternion, the same loops over the same points in C# (under the JIT, inside the
// engine's embedding) and in C++. Prints the C#/C++ ratio of each pair against its goal. Beside them the
// same loops on floats in C#, and on the barest value types the bench can write: the engine's types
// against the floats, with the plain types' ratio as the runtime's own floor for value types.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"

namespace
{
const int kCount = 1000000;
// The managed loops may take this many times as long as the native ones, and the value types this many
// times as long as the same managed loop written out on floats.
const double kGoalRatio = 3.0;
const double kValueTypeGoalRatio = 1.5;

std::vector<Vector3f> g_Points;
Quaternionf g_Rotation;
MonoMethod* g_ManagedVectorLoop = nullptr;
MonoMethod* g_ManagedRotateLoop = nullptr;
MonoMethod* g_ManagedScalarVectorLoop = nullptr;
MonoMethod* g_ManagedScalarRotateLoop = nullptr;
MonoMethod* g_ManagedPlainVectorLoop = nullptr;
MonoMethod* g_ManagedPlainRotateLoop = nullptr;

void PrepareNative()
{
    g_Points.resize(kCount);
    for (int i = 0; i < kCount; ++i)
        g_Points[i] = Vector3f((i % 97) * 0.1f, (i % 89) * 0.2f - 5.0f, (i % 83) * 0.3f - 9.0f);
    const float degrees = 0.0174532924f;
    EulerToQuaternion(Vector3f(10.0f * degrees, 20.0f * degrees, 30.0f * degrees), g_Rotation);
}

float NativeVectorLoop()
{
    const Vector3f axis(0.3f, 0.5f, 0.8f);
    Vector3f sum(0.0f, 0.0f, 0.0f);
    for (const Vector3f& p : g_Points)
        sum = sum + Cross(p, axis) * Dot(p, axis) - p;
    return sum.x + sum.y + sum.z;
}

float NativeRotateLoop()
{
    Vector3f sum(0.0f, 0.0f, 0.0f);
    for (const Vector3f& p : g_Points)
        sum = sum + RotateVectorByQuat(g_Rotation, p);
    return sum.x + sum.y + sum.z;
}

float InvokeManaged(MonoMethod* method)
{
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, nullptr, &exception);
    return exception || !result ? NAN : *static_cast<float*>(mono_object_unbox(result));
}

void BM_Vector3Operations_CSharp(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(InvokeManaged(g_ManagedVectorLoop));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Vector3Operations_CSharp)->Unit(benchmark::kMillisecond);

void BM_Vector3Operations_Cpp(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NativeVectorLoop());
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Vector3Operations_Cpp)->Unit(benchmark::kMillisecond);

// The managed loops written out on floats, without the value types: the JIT's own share of the ratio.
void BM_Vector3Operations_CSharpScalar(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(InvokeManaged(g_ManagedScalarVectorLoop));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Vector3Operations_CSharpScalar)->Unit(benchmark::kMillisecond);

void BM_QuaternionTimesVector3_CSharp(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(InvokeManaged(g_ManagedRotateLoop));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_QuaternionTimesVector3_CSharp)->Unit(benchmark::kMillisecond);

void BM_QuaternionTimesVector3_Cpp(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NativeRotateLoop());
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_QuaternionTimesVector3_Cpp)->Unit(benchmark::kMillisecond);

void BM_QuaternionTimesVector3_CSharpScalar(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(InvokeManaged(g_ManagedScalarRotateLoop));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_QuaternionTimesVector3_CSharpScalar)->Unit(benchmark::kMillisecond);

// The loops on the barest value types the bench can write (fields and the same operators, nothing else):
// what the runtime itself makes of value types, the floor of the engine's own against the float loops.
void BM_Vector3Operations_CSharpPlainStruct(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(InvokeManaged(g_ManagedPlainVectorLoop));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Vector3Operations_CSharpPlainStruct)->Unit(benchmark::kMillisecond);

void BM_QuaternionTimesVector3_CSharpPlainStruct(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(InvokeManaged(g_ManagedPlainRotateLoop));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_QuaternionTimesVector3_CSharpPlainStruct)->Unit(benchmark::kMillisecond);

// Console output as usual, plus the real time per run of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    std::map<std::string, double> realTimes;

    // With repetitions the median stands for the benchmark; otherwise its one run does.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                realTimes[run.run_name.str()] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && run.repetitions <= 1)
                realTimes[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const char* what, const std::string& managed, const std::string& native, double goal) const
    {
        auto m = realTimes.find(managed), n = realTimes.find(native);
        if (m == realTimes.end() || n == realTimes.end() || n->second <= 0.0)
            return;
        double ratio = m->second / n->second;
        std::printf("%s: %.2f (goal <= %.1f: %s)\n", what, ratio, goal, ratio <= goal ? "met" : "missed");
    }
};

MonoMethod* FindLoop(MonoImage* image, const char* name)
{
    MonoClass* loops = mono_class_from_name(image, "NorvoBench", "MathBenchLoops");
    return loops ? mono_class_get_method_from_name(loops, name, 0) : nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string managed = NORVO_MATH_BENCH_MANAGED_DIR;
    GetScriptingHooks().registerAllInternalCalls = &RegisterAllInternalCalls;
    InstallObjectScriptingInterface();
    if (!InitializeScriptingRuntime({managed}, managed))
        return 1;
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), (managed + "/MathBenchLoops.dll").c_str());
    MonoImage* image = assembly ? mono_assembly_get_image(assembly) : nullptr;
    MonoMethod* prepare =
        image
            ? mono_class_get_method_from_name(mono_class_from_name(image, "NorvoBench", "MathBenchLoops"), "Prepare", 1)
            : nullptr;
    g_ManagedVectorLoop = image ? FindLoop(image, "Vector3Operations") : nullptr;
    g_ManagedRotateLoop = image ? FindLoop(image, "RotateVectors") : nullptr;
    g_ManagedScalarVectorLoop = image ? FindLoop(image, "Vector3OperationsScalar") : nullptr;
    g_ManagedScalarRotateLoop = image ? FindLoop(image, "RotateVectorsScalar") : nullptr;
    g_ManagedPlainVectorLoop = image ? FindLoop(image, "Vector3OperationsPlainStruct") : nullptr;
    g_ManagedPlainRotateLoop = image ? FindLoop(image, "RotateVectorsPlainStruct") : nullptr;
    if (!prepare || !g_ManagedVectorLoop || !g_ManagedRotateLoop || !g_ManagedScalarVectorLoop ||
        !g_ManagedScalarRotateLoop || !g_ManagedPlainVectorLoop || !g_ManagedPlainRotateLoop)
    {
        std::fprintf(stderr, "the managed benchmark loops were not found in %s\n", managed.c_str());
        return 1;
    }
    int count = kCount;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(prepare, nullptr, arguments, &exception);
    PrepareNative();

    // Every version sums the same points: different sums would mean the loops do different work.
    const float vector[4] = {NativeVectorLoop(), InvokeManaged(g_ManagedVectorLoop),
                             InvokeManaged(g_ManagedScalarVectorLoop), InvokeManaged(g_ManagedPlainVectorLoop)};
    const float rotate[4] = {NativeRotateLoop(), InvokeManaged(g_ManagedRotateLoop),
                             InvokeManaged(g_ManagedScalarRotateLoop), InvokeManaged(g_ManagedPlainRotateLoop)};
    std::printf("sums (C++, C#, C# floats, C# plain structs): vector %.9g %.9g %.9g %.9g, rotate %.9g %.9g %.9g %.9g\n",
                vector[0], vector[1], vector[2], vector[3], rotate[0], rotate[1], rotate[2], rotate[3]);
    for (int i = 1; i < 4; ++i)
    {
        if (!(std::fabs(vector[i] - vector[0]) <= 1e-5f * std::fabs(vector[0])) ||
            !(std::fabs(rotate[i] - rotate[0]) <= 1e-5f * std::fabs(rotate[0])))
        {
            std::fprintf(stderr, "the benchmark loops disagree\n");
            return 1;
        }
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("1M Vector3 operations, C# / C++", "BM_Vector3Operations_CSharp", "BM_Vector3Operations_Cpp",
                        kGoalRatio);
    reporter.PrintRatio("1M Quaternion * Vector3, C# / C++", "BM_QuaternionTimesVector3_CSharp",
                        "BM_QuaternionTimesVector3_Cpp", kGoalRatio);
    reporter.PrintRatio("1M Vector3 operations, value types / floats in C#", "BM_Vector3Operations_CSharp",
                        "BM_Vector3Operations_CSharpScalar", kValueTypeGoalRatio);
    reporter.PrintRatio("1M Quaternion * Vector3, value types / floats in C#", "BM_QuaternionTimesVector3_CSharp",
                        "BM_QuaternionTimesVector3_CSharpScalar", kValueTypeGoalRatio);
    reporter.PrintRatio("1M Vector3 operations, plain structs / floats in C# (the runtime's floor)",
                        "BM_Vector3Operations_CSharpPlainStruct", "BM_Vector3Operations_CSharpScalar",
                        kValueTypeGoalRatio);
    reporter.PrintRatio("1M Quaternion * Vector3, plain structs / floats in C# (the runtime's floor)",
                        "BM_QuaternionTimesVector3_CSharpPlainStruct", "BM_QuaternionTimesVector3_CSharpScalar",
                        kValueTypeGoalRatio);
    benchmark::Shutdown();
    CleanupScriptingRuntime();
    return 0;
}
