// The GUI's text: 200 labels a frame taken from the layout cache against the same 200 laid out and
// meshed afresh (goal: cache <= 0.2 of rebuilding), and a wrapped text with rich-text tags against the
// same visible text laid out plain and unwrapped (goal: <= 1.5). A static font of plain boxes keeps the
// font's own work out of both sides. The ratios of real time are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/MeshRendering/Renderers/Text/TextLayout.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kLabels = 200;

// Builds the font on the first call and returns that same object afterwards. The host is started
// and the classes registered before the font is produced by its class ID.
Font* BoxFont()
{
    static Font* s_Font = nullptr;
    if (s_Font)
        return s_Font;
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterTexturesTextClasses();
        RegisterMeshRenderingClasses();
    };
    StartEngineHost(hostOptions);
    s_Font = static_cast<Font*>(Object::Produce(ClassID::kFont, 0, kMemBaseObject, kCreateObjectDefault));
    s_Font->ResetToDefaults();
    std::vector<CharacterInfo> glyphs;
    // Codes 32 to 126 are the printable ASCII characters, which cover everything Labels() and
    // Paragraph() generate, tags included.
    for (int code = 32; code < 127; ++code)
    {
        CharacterInfo info;
        info.index = uint32_t(code);
        // A space is 4 wide with a box of no width; every other glyph is 8 wide.
        info.width = code == ' ' ? 4 : 8;
        info.vert = GlyphRect(0, 0, code == ' ' ? 0 : 8, -12);
        info.uv = GlyphRect(0, 0, 1, 1);
        glyphs.push_back(info);
    }
    s_Font->SetCharacterRects(glyphs);
    s_Font->SetLineSpacing(14);
    return s_Font;
}

// The number makes every text different, so no label can be served by another one's cache entry
// within a frame. The texts are ASCII, so each char widens to one 16-bit unit.
std::vector<std::vector<uint16_t>> Labels()
{
    std::vector<std::vector<uint16_t>> labels;
    for (int i = 0; i < kLabels; ++i)
    {
        const std::string text = "Label number " + std::to_string(i) + ": hit points";
        labels.emplace_back(text.begin(), text.end());
    }
    return labels;
}

// Everything but the text is constant, so requests from the two label benchmarks differ in nothing
// else. The returned generator is not kept across a Flush().
TextMeshGenerator* Request(const std::vector<uint16_t>& text)
{
    return TextMeshGenerator::Get(text.data(), int(text.size()), BoxFont(), 0, 3, 0, 16, 1, true, true, 0xFFFFFFFF, 0,
                                  0);
}

void BM_LabelsFromTheCache(benchmark::State& state)
{
    const std::vector<std::vector<uint16_t>> labels = Labels();
    // An untimed pass fills the cache first, so the timed loop asks only for texts already
    // requested.
    for (const std::vector<uint16_t>& label : labels)
        Request(label);
    for (auto _ : state)
        for (const std::vector<uint16_t>& label : labels)
            benchmark::DoNotOptimize(Request(label));
    // Empties the cache so that its entries do not carry over into the next run or benchmark.
    TextMeshGenerator::Flush();
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_LabelsFromTheCache)->Unit(benchmark::kMicrosecond);

void BM_LabelsRebuilt(benchmark::State& state)
{
    const std::vector<std::vector<uint16_t>> labels = Labels();
    for (auto _ : state)
    {
        for (const std::vector<uint16_t>& label : labels)
            benchmark::DoNotOptimize(Request(label));
        // Without this flush inside the loop, every frame after the first would find its labels in
        // the cache. Its own cost counts as part of rebuilding.
        TextMeshGenerator::Flush();
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_LabelsRebuilt)->Unit(benchmark::kMicrosecond);

// The same visible words; the rich one colours some and gives others a second material (a static
// font takes no size or style tags).
std::string Paragraph(bool rich)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
    {
        // Every fifth word is tagged, 8 of the 40: words 0, 10, 20 and 30 get the colour, and
        // words 5, 15, 25 and 35 the material. Word 5 becomes "<material=1>word5</material>".
        const bool tagged = rich && i % 5 == 0;
        if (tagged)
            text += i % 10 == 0 ? "<color=red>" : "<material=1>";
        text += "word" + std::to_string(i);
        // Repeats the test used for the opening tag, so the two always pair up.
        if (tagged)
            text += i % 10 == 0 ? "</color>" : "</material>";
        text += ' ';
    }
    return text;
}

// One flag switches the tags, their parsing and the wrapping together, so the ratio gives their
// combined cost and not that of each. The text is built and widened before the timed loop.
void LayoutParagraph(benchmark::State& state, bool rich)
{
    const std::string paragraph = Paragraph(rich);
    const std::vector<uint16_t> text(paragraph.begin(), paragraph.end());
    TextLayoutSettings settings;
    settings.font = BoxFont();
    settings.richText = rich;
    // Going by the glyph widths, "word10" and its space take 6 * 8 + 4 = 52, so a line of 200 has
    // room for three such words.
    settings.wrapWidth = rich ? 200 : 0;
    settings.pixelCorrect = true;
    // One result object serves all iterations, which keeps its construction out of the timing.
    TextLayoutResult result;
    for (auto _ : state)
    {
        LayoutText(text.data(), int(text.size()), settings, result);
        benchmark::DoNotOptimize(result.width);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RichWrappedLayout(benchmark::State& state)
{
    LayoutParagraph(state, true);
}
BENCHMARK(BM_RichWrappedLayout)->Unit(benchmark::kMicrosecond);

void BM_PlainLayout(benchmark::State& state)
{
    LayoutParagraph(state, false);
}
BENCHMARK(BM_PlainLayout)->Unit(benchmark::kMicrosecond);

// Rates are the inverse of times, so the baseline's rate goes on top: 1,000,000 cached labels a
// second against 100,000 rebuilt gives 0.1, which meets a goal of 0.2. Nothing is printed unless
// both rates are positive.
void PrintRatio(const RateReporter& reporter, const char* what, const char* engine, const char* baseline, double goal)
{
    const double e = reporter.Rate(engine), b = reporter.Rate(baseline);
    if (e <= 0 || b <= 0)
        return;
    const double ratio = b / e; // time ratio from rates
    std::printf("%-40s %.3f (goal <= %.2f) %s\n", what, ratio, goal, ratio <= goal ? "met" : "MISSED");
}
} // namespace

// A missed goal shows only in the printed text; the exit code stays 0.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered benchmark functions, because the rates are looked up by
    // them.
    PrintRatio(reporter, "200 labels: cache/rebuild", "BM_LabelsFromTheCache", "BM_LabelsRebuilt", 0.2);
    PrintRatio(reporter, "rich text with wrap / plain layout", "BM_RichWrappedLayout", "BM_PlainLayout", 1.5);
    benchmark::Shutdown();
    return 0;
}
