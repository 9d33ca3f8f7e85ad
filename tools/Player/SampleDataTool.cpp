/*
 * Turns a command line into one run of the data writers: options go into file-scope variables, the
 * other arguments are read as scene sources, then the main data and the default resources are
 * written. The hooks handed over in SampleMainDataOptions run inside WriteSampleMainData and read
 * those variables, so parsing has to be finished by then. The class count comes last, once the
 * data is written. Exit code 2 means a wrong command line, 1 a failed read, build or write, 0
 * success.
 */
#include "tools/Player/SampleDataTool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Objects/Managers/TagManager.h"
#include "Runtime/Objects/Managers/Tags.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "tools/GameContent/GameClassReach.h"
#include "tools/GameContent/GameClassRuns.h"
#include "tools/GameContent/SortingLayerList.h"
#include "tools/Player/BuiltinResourcesData.h"
#include "tools/Player/SampleBitmapFont.h"
#include "tools/Player/SampleDataToolSetup.h"
#include "tools/Player/SampleMainData.h"
#include "tools/SceneBuilder/SceneBuilder.h"
#ifdef NORVO_PLAYER_HAS_SCRIPTING
#include "tools/Player/SampleScriptingData.h"
#endif

namespace
{
// -1: every API allowed (the settings' default).
int s_GraphicsLevel = -1;
// Empty without --content; the sorting layer list is then not looked for.
std::string s_ContentFolder;
// --named-objects: the sources name every object a prefab does not number (the game's content).
bool s_NamesRequired = false;
// Empty means no --reach, and RunSampleDataTool then skips PrintClassReach.
std::string s_ReachList;
// Read only in PrintClassReach, so it takes effect only together with --reach.
std::string s_RanFolder;
// The content's sorting layers; empty without a content folder or its list.
std::vector<SortingLayerEntry> s_ContentSortingLayers;

// BuildScenes calls this hook for each scene's builder, after the sample scene generators are in
// and before the scene's text is built.
void AddToolGenerators(SceneBuilder& builder)
{
    AddSampleToolGenerators(builder, s_ContentFolder);
    builder.SetNamesRequired(s_NamesRequired);
}

// WriteSampleMainData calls this for each manager it creates, after the defaults are set and
// before the manager goes to the writer. Each block therefore picks its manager by class id and
// overrides only what it needs.
void PrepareSampleManager(Object* manager)
{
#ifdef NORVO_PLAYER_HAS_SCRIPTING
    PrepareSampleScriptingManager(manager);
#endif
    // At -1 the settings keep the level that ResetToDefaults gave them.
    if (s_GraphicsLevel >= 0 && manager->GetClassID() == PlayerSettings::kClassID)
        static_cast<PlayerSettings*>(manager)->targetIOSGraphics = s_GraphicsLevel;
    // The game's own tags; enemies carry the first. The content's sorting layers when it lists them, else the
    // workshop's: its front canvas sorts on a layer above the default one.
    if (manager->GetClassID() == TagManager::kClassID)
    {
        RegisterTag(kFirstUserTag, "Enemy");
        if (!s_ContentSortingLayers.empty())
        {
            // The content's list replaces the workshop's two layers completely; nothing is merged,
            // hence the return.
            static_cast<TagManager*>(manager)->SetSortingLayers(s_ContentSortingLayers);
            return;
        }
        SortingLayerEntry defaultLayer, front;
        defaultLayer.name = "Default";
        defaultLayer.userID = defaultLayer.uniqueID = 0;
        front.name = "Front";
        front.userID = front.uniqueID = 1;
        static_cast<TagManager*>(manager)->SetSortingLayers({defaultLayer, front});
    }
}
// The content folder's "SortingLayers.list", when it has one; false when it cannot be read or is wrong.
bool ReadContentSortingLayers()
{
    const std::string path = AppendPathName(s_ContentFolder, "SortingLayers.list");
    // A missing list is no error: the layers stay empty and PrepareSampleManager falls back to its
    // own two.
    if (!IsRegularFile(path))
        return true;
    std::string text, error;
    if (!ReadStringFromFile(&text, path) || !ParseSortingLayerList(text, path, s_ContentSortingLayers, error))
    {
        // A failed read leaves error empty, since only the parser is given it, so an empty error
        // selects the "cannot read" text. The temporary string lives until fprintf returns.
        std::fprintf(stderr, "%s\n", error.empty() ? ("cannot read " + path).c_str() : error.c_str());
        return false;
    }
    return true;
}
// The figure is printed, never a failure; a list line that cannot be read is.
bool PrintClassReach()
{
#ifdef NORVO_PLAYER_HAS_SCRIPTING
    std::string list, error;
    if (!ReadStringFromFile(&list, s_ReachList))
    {
        std::fprintf(stderr, "cannot read %s\n", s_ReachList.c_str());
        return false;
    }
    const GameClassCode code = ReadSampleScriptClassCode("Assembly-CSharp.dll");
    GameClassReachReport report;
    if (!CheckGameClassReach(ListSampleScriptClasses("Assembly-CSharp.dll"), GetBoundSampleScriptClasses(), code, list,
                             s_ReachList, report, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    // The runs are added to a report that CheckGameClassReach has already filled, so this step has
    // to follow it and precede the printing.
    if (!s_RanFolder.empty())
    {
        GameClassRuns runs;
        if (!ReadGameClassRuns(s_RanFolder, runs, error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        ReportGameClassRuns(runs, report);
    }
    std::fputs(report.text.c_str(), stdout);
#else
    std::printf("the game's classes are not counted: the tool is built without scripting\n");
#endif
    return true;
}
} // namespace

int RunSampleDataTool(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <data folder> [scene source...]\n", argv[0]);
        return 2;
    }
    // The folder is made once the scenes have built, so that a mistake in a source leaves none behind.
    const std::string folder = argv[1];
    SampleMainDataOptions options;
    // Options and scene sources may be mixed in any order. An option with a value takes it with
    // ++i, so the loop does not see that value as a scene source.
    for (int i = 2; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--graphics-level") == 0)
        {
            // atoi gives 0 for text that is no number, so "--graphics-level abc" is refused by the
            // same test as "--graphics-level 1".
            if (i + 1 >= argc || std::atoi(argv[i + 1]) < 2)
            {
                std::fprintf(stderr, "--graphics-level needs a level of 2 or more\n");
                return 2;
            }
            s_GraphicsLevel = std::atoi(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--content") == 0)
        {
            if (i + 1 >= argc || !IsDirectory(argv[i + 1]))
            {
                std::fprintf(stderr, "--content needs the folder of the content sources\n");
                return 2;
            }
            s_ContentFolder = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--named-objects") == 0)
        {
            s_NamesRequired = true;
            continue;
        }
        if (std::strcmp(argv[i], "--reach") == 0)
        {
            if (i + 1 >= argc || !IsRegularFile(argv[i + 1]))
            {
                std::fprintf(stderr, "--reach needs the file of the classes left out\n");
                return 2;
            }
            s_ReachList = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--font-metrics") == 0)
        {
            // Unlike the data folder, this one is created while the arguments are parsed, so it
            // stays behind even when a scene later fails to build.
            if (i + 1 >= argc || (!IsDirectory(argv[i + 1]) && !CreateDirectoryRecursive(argv[i + 1])))
            {
                std::fprintf(stderr, "--font-metrics needs a folder the fonts' metrics can go to\n");
                return 2;
            }
            SetBitmapFontMetricsFolder(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--ran") == 0)
        {
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "--ran needs the folder of the classes the replays ran\n");
                return 2;
            }
            s_RanFolder = argv[++i];
            continue;
        }
        // Whatever matched no option is taken as a scene file, so a misspelled option ends here as
        // a file that cannot be read, with exit code 1. The order of the sources is kept: the
        // first becomes the scene inside "mainData".
        SampleSceneSource scene;
        scene.origin = argv[i];
        if (!ReadStringFromFile(&scene.text, scene.origin))
        {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        options.scenes.push_back(scene);
    }
    // Checked after the loop because --content may stand anywhere, and before the writing because
    // PrepareSampleManager needs the layers.
    if (!s_ContentFolder.empty() && !ReadContentSortingLayers())
        return 1;
    options.registerClasses = &RegisterSampleToolClasses;
    options.prepareManager = &PrepareSampleManager;
#ifdef NORVO_PLAYER_HAS_SCRIPTING
    // Scenes may set script fields: the game assemblies are loaded while they are built.
    if (!options.scenes.empty() && StartSampleScripting(folder))
    {
        // These three hooks are set only when there are scenes and scripting has started;
        // WriteSampleMainData calls beforeScenes ahead of the first scene's build.
        options.beforeScenes = &LoadSampleScriptAssemblies;
        options.fieldsApplied = &BindSampleScript;
        options.bindScript = &BindSampleScriptComponent;
    }
#endif
    options.addGenerators = &AddToolGenerators;
    std::string error, warning;
    // The || stops at the first failure: the default resources are not attempted when the main
    // data could not be written, and error holds the reason of the step that failed.
    if (!WriteSampleMainData(AppendPathName(folder, "mainData"), options, &error) ||
        !WriteBuiltinResourcesData(AppendPathName(folder, "norvo default resources"), &error, &warning))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // A warning is printed but leaves the exit code alone.
    if (!warning.empty())
        std::fprintf(stderr, "warning: %s\n", warning.c_str());
    // The condition reads as (no list or count printed) ? 0 : 1, so a list that cannot be read
    // gives 1 although the data files are already written.
    return s_ReachList.empty() || PrintClassReach() ? 0 : 1;
}
