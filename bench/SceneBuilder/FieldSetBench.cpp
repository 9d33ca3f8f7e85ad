// The scene builder's field setting on the game's content: the game's data is compiled once in this
// process while every editor's object, type tree and field sets are recorded; then each recorded editor
// sets its fields again, through the index (SerializedFieldEditor) and through the old walk kept here
// (OldFieldWalk.h), checked to give the same bytes and the same answers, and timed in interleaved rounds:
// each round plays a share of the editors on both sides in turn, the side that starts alternating.
// Prints the two sums and their ratio against the goal (the index at most 0.05 of the walk); exits 1
// when any editor's bytes or answers differ. The old walk made the object's type tree again for every
// field; here both sides take the recorded tree, so the ratio leans against the index.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "FieldSetRecorder.h"
#include "OldFieldWalk.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "tools/Player/SampleDataTool.h"
#include "tools/SceneBuilder/SerializedFieldEditor.h"

namespace
{
class Recorder : public FieldSetRecorder
{
  public:
    std::vector<std::unique_ptr<FieldSetSession>> sessions;

    void Opened(const SerializedFieldEditor* editor, const TypeTree& tree, const std::vector<unsigned char>& bytes,
                const std::string& className) override
    {
        Open(editor, tree, bytes, className);
    }
    void Applying(const SerializedFieldEditor* editor, std::vector<unsigned char>&) override
    {
        if (std::unique_ptr<FieldSetSession> session = Close(editor))
            sessions.push_back(std::move(session));
    }
};

// Every answer the editor gave (with its reason), then its bytes.
template <class Editor> void Play(const FieldSetSession& session, std::string* answers, std::vector<uint8_t>* bytes)
{
    Editor editor(session.tree, session.bytes, session.className);
    PlayFieldSets(editor, session.steps, answers);
    if (bytes)
        bytes->assign(editor.GetBytes().begin(), editor.GetBytes().end());
    benchmark::DoNotOptimize(editor.GetBytes().data());
}

template <class Editor>
double PlayShare(const std::vector<std::unique_ptr<FieldSetSession>>& sessions, size_t round, size_t rounds)
{
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = round; i < sessions.size(); i += rounds)
        Play<Editor>(*sessions[i], nullptr, nullptr);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main()
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("norvo-field-set-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy(NORVO_GAME_MANAGED_DIR, folder / "Managed", fs::copy_options::recursive);
    std::vector<std::string> arguments = {"norvo_player_sample_data_tool", folder.string(), "--content",
                                          NORVO_GAME_CONTENT_DIR};
    std::istringstream scenes(NORVO_GAME_SCENES);
    for (std::string scene; std::getline(scenes, scene, '|');)
        arguments.push_back(scene);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);

    Recorder recorder;
    SerializedFieldEditor::SetListener(&recorder);
    const int code = RunSampleDataTool(static_cast<int>(argv.size()), argv.data());
    SerializedFieldEditor::SetListener(nullptr);
    fs::remove_all(folder);
    if (code != 0)
    {
        std::fprintf(stderr, "the game's content did not compile (exit code %d)\n", code);
        return 1;
    }
    size_t steps = 0;
    for (const auto& session : recorder.sessions)
        steps += session->steps.size();
    std::printf("the game's content: %zu editors, %zu field sets\n", recorder.sessions.size(), steps);

    size_t differing = 0;
    for (const auto& session : recorder.sessions)
    {
        std::string newAnswers, oldAnswers;
        std::vector<uint8_t> newBytes, oldBytes;
        Play<SerializedFieldEditor>(*session, &newAnswers, &newBytes);
        Play<OldFieldEditor>(*session, &oldAnswers, &oldBytes);
        if (newAnswers != oldAnswers || newBytes != oldBytes)
        {
            if (++differing <= 5)
                std::fprintf(stderr, "%s: the index and the walk differ (%zu field sets)\n", session->className.c_str(),
                             session->steps.size());
        }
    }
    if (differing)
    {
        std::fprintf(stderr, "%zu editors differ\n", differing);
        return 1;
    }
    std::printf("every editor's bytes and answers agree\n");

    const size_t rounds = 8;
    double index = 0, walk = 0;
    for (size_t round = 0; round < rounds; ++round)
    {
        double roundIndex = 0, roundWalk = 0;
        if (round % 2 == 0)
        {
            roundIndex = PlayShare<SerializedFieldEditor>(recorder.sessions, round, rounds);
            roundWalk = PlayShare<OldFieldEditor>(recorder.sessions, round, rounds);
        }
        else
        {
            roundWalk = PlayShare<OldFieldEditor>(recorder.sessions, round, rounds);
            roundIndex = PlayShare<SerializedFieldEditor>(recorder.sessions, round, rounds);
        }
        std::printf("round %zu: index %.3f s, walk %.3f s\n", round, roundIndex, roundWalk);
        index += roundIndex;
        walk += roundWalk;
    }
    const double ratio = index / walk, goal = 0.05;
    std::printf("field setting on the game's content: index %.3f s, walk %.3f s: %.4fx the walk, %.2f of the "
                "goal (%.2fx)\n",
                index, walk, ratio, ratio / goal, goal);
    return 0;
}
