// Builds a data folder as the data tool does, with the fields of one stripe of the objects the builder
// edits set by the old field walk (bench/SceneBuilder/OldFieldWalk.h) instead of the index, then compares
// every file it wrote with the normal build's folder byte for byte. The N stripes together walk every
// field set once, so N runs side by side build the data with the old walk, each comparing every file.
//   norvo_old_walk_data_tool <K>/<N> <reference data folder> <work folder> [data tool argument...]
// The work folder is made again with the reference's "Managed" copied in; the arguments are the data
// tool's after its folder (options, then the scene sources). Exits 0 when every file matches and the walk
// took every field the index took; 1 naming each file that differs with its first differing offset, a
// file missing on either side, or a field the walk refused.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "FieldSetRecorder.h"
#include "OldFieldWalk.h"
#include "tools/Player/SampleDataTool.h"
#include "tools/SceneBuilder/SerializedFieldEditor.h"

namespace fs = std::filesystem;

namespace
{
// Records every editor's field sets; once the editor applies them, the editors of this stripe play them
// again on the old walk from the object as first written, and the object reads back the walk's bytes.
// Editors go to stripes in the order they apply, each to the stripe with the least work so far (its
// field sets times its object's size, which is what a walk of it costs): every stripe counts the same,
// so together they walk every editor once, and the few large ones (the sprite sheets) spread out.
class OldWalkStripe : public FieldSetRecorder
{
  public:
    OldWalkStripe(size_t stripe, size_t stripes) : m_Stripe(stripe), m_Work(stripes, 0) {}

    void Opened(const SerializedFieldEditor* editor, const TypeTree& tree, const std::vector<unsigned char>& bytes,
                const std::string& className) override
    {
        Open(editor, tree, bytes, className);
    }
    void Applying(const SerializedFieldEditor* editor, std::vector<unsigned char>& bytes) override
    {
        const std::unique_ptr<FieldSetSession> session = Close(editor);
        if (!session)
            return;
        ++m_Editors;
        const size_t stripe = std::min_element(m_Work.begin(), m_Work.end()) - m_Work.begin();
        m_Work[stripe] += (session->steps.size() + 1) * (bytes.size() + 1);
        if (stripe != m_Stripe)
            return;
        OldFieldEditor old(session->tree, session->bytes, session->className);
        std::string answers;
        PlayFieldSets(old, session->steps, &answers);
        // A set the index refuses fails the build on its own; one only the walk refuses is named here.
        std::istringstream lines(answers);
        size_t step = 0;
        for (std::string line; std::getline(lines, line); ++step)
            if (line[0] == '0' && ++m_Refused <= 10)
                std::fprintf(stderr, "the old walk refused %s's '%s': %s\n", session->className.c_str(),
                             session->steps[step].path.c_str(), line.c_str() + 2);
        bytes.assign(old.GetBytes().begin(), old.GetBytes().end());
        ++m_Walked;
    }

    size_t Editors() const { return m_Editors; }
    size_t Walked() const { return m_Walked; }
    size_t Refused() const { return m_Refused; }

  private:
    size_t m_Stripe;
    std::vector<size_t> m_Work;
    size_t m_Editors = 0, m_Walked = 0, m_Refused = 0;
};

std::vector<std::string> Files(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

bool Read(const fs::path& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return static_cast<bool>(file) || file.eof();
}

bool Under(const std::string& file, const char* folder)
{
    const size_t length = std::char_traits<char>::length(folder);
    return file.compare(0, length, folder) == 0 && file.size() > length && file[length] == '/';
}

// Every file written in work against the reference's, then every file of the reference the tool writes
// (not the copied assemblies, nor the clips another step adds) against work's. False after naming each
// difference.
bool SameFiles(const fs::path& reference, const fs::path& work)
{
    size_t differences = 0, compared = 0;
    auto report = [&](const std::string& text)
    {
        if (++differences <= 20)
            std::fprintf(stderr, "%s\n", text.c_str());
    };
    const std::vector<std::string> written = Files(work);
    for (const std::string& file : written)
    {
        if (Under(file, "Managed"))
            continue;
        std::string ours, theirs;
        if (!fs::is_regular_file(reference / file))
        {
            report(file + ": written by the old walk's build, not in " + reference.string());
            continue;
        }
        if (!Read(work / file, ours) || !Read(reference / file, theirs))
        {
            report(file + ": cannot be read");
            continue;
        }
        ++compared;
        const auto first = std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end());
        if (first.first != ours.end() || first.second != theirs.end())
            report(file + ": differs from byte " + std::to_string(first.first - ours.begin()) + " (" +
                   std::to_string(ours.size()) + " bytes with the old walk, " + std::to_string(theirs.size()) +
                   " in the build's)");
    }
    for (const std::string& file : Files(reference))
        if (!Under(file, "Managed") && !Under(file, "Raw") && !std::binary_search(written.begin(), written.end(), file))
            report(file + ": in " + reference.string() + ", not written by the old walk's build");
    if (compared == 0)
        report("the old walk's build wrote no file to compare");
    std::printf("%zu files compared, %zu differences\n", compared, differences);
    return differences == 0;
}
} // namespace

int main(int argc, char** argv)
{
    size_t stripe = 0, stripes = 0;
    if (argc < 4 || std::sscanf(argv[1], "%zu/%zu", &stripe, &stripes) != 2 || stripes == 0 || stripe >= stripes)
    {
        std::fprintf(stderr,
                     "usage: %s <stripe>/<stripes> <reference data folder> <work folder> [data tool argument...]\n",
                     argv[0]);
        return 2;
    }
    const fs::path reference = argv[2], work = argv[3];
    std::error_code failed;
    fs::remove_all(work, failed);
    fs::create_directories(work, failed);
    if (!failed)
        fs::copy(reference / "Managed", work / "Managed", fs::copy_options::recursive, failed);
    if (failed)
    {
        std::fprintf(stderr, "cannot make %s with the assemblies of %s: %s\n", work.c_str(), reference.c_str(),
                     failed.message().c_str());
        return 1;
    }

    std::vector<std::string> arguments = {argv[0], work.string()};
    arguments.insert(arguments.end(), argv + 4, argv + argc);
    std::vector<char*> toolArguments;
    for (std::string& argument : arguments)
        toolArguments.push_back(&argument[0]);
    OldWalkStripe walk(stripe, stripes);
    SerializedFieldEditor::SetListener(&walk);
    const int code = RunSampleDataTool(static_cast<int>(toolArguments.size()), toolArguments.data());
    SerializedFieldEditor::SetListener(nullptr);
    std::printf("stripe %zu of %zu: %zu of %zu editors set their fields by the old walk\n", stripe, stripes,
                walk.Walked(), walk.Editors());
    if (code != 0)
    {
        std::fprintf(stderr, "the data tool failed (exit code %d)\n", code);
        return 1;
    }
    if (walk.Walked() == 0)
    {
        std::fprintf(stderr, "no editor of the stripe set its fields by the old walk\n");
        return 1;
    }
    if (walk.Refused() != 0)
    {
        std::fprintf(stderr, "the old walk refused %zu field sets the index took\n", walk.Refused());
        return 1;
    }
    if (!SameFiles(reference, work))
        return 1;
    fs::remove_all(work, failed);
    return 0;
}
