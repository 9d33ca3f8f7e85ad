/*
 * Copies the program's arguments into one process-wide state and answers lookups from it by linear
 * search. HasARGV and GetValuesForARGV both go through FindFlag, and GetFirstValueForARGV builds
 * on the latter's list. Until SetupArgv has run the list is empty, so lookups find nothing and
 * IsInteractiveMode answers true.
 */
#include "Runtime/Foundation/Utility/CommandLine.h"

#include "Runtime/Foundation/Utility/StringUtility.h"

namespace
{
struct CommandLineState
{
    std::vector<std::string> arguments;
    bool batchMode = false;
    bool automated = false;
};

CommandLineState& GetCommandLineState()
{
    static CommandLineState* state = new CommandLineState(); // outlives static destruction
    return *state;
}

// Index of the first match, or -1; later occurrences of a repeated flag go unseen.
int FindFlag(const std::string& name)
{
    const std::string flag = "-" + name;
    const std::vector<std::string>& arguments = GetCommandLineState().arguments;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        if (StrICmp(arguments[i].c_str(), flag.c_str()) == 0)
            return (int)i;
    }
    return -1;
}
} // namespace

void SetupArgv(int argc, const char* const* argv)
{
    CommandLineState& state = GetCommandLineState();
    state.arguments.clear();
    for (int i = 0; i < argc; ++i)
        state.arguments.emplace_back(argv[i] ? argv[i] : "");
    // These lookups search the list just filled, so they must follow the loop.
    state.batchMode = HasARGV("batchmode");
    state.automated = HasARGV("automated");
}

bool HasARGV(const std::string& name)
{
    return FindFlag(name) >= 0;
}

std::vector<std::string> GetValuesForARGV(const std::string& name)
{
    std::vector<std::string> values;
    const int flag = FindFlag(name);
    if (flag < 0)
        return values;
    const std::vector<std::string>& arguments = GetCommandLineState().arguments;
    // With "-files a b -log", the name "files" yields a and b; a value such as "-5" would end the
    // list too.
    for (size_t i = flag + 1; i < arguments.size() && !BeginsWith(arguments[i].c_str(), "-"); ++i)
        values.push_back(arguments[i]);
    return values;
}

std::string GetFirstValueForARGV(const std::string& name)
{
    std::vector<std::string> values = GetValuesForARGV(name);
    return values.empty() ? std::string() : values[0];
}

bool IsInteractiveMode()
{
    return !GetCommandLineState().batchMode && !GetCommandLineState().automated;
}
