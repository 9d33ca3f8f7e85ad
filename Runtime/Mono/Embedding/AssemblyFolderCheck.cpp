/*
 * Collects the assemblies of one folder, tests each in name order and logs those it refuses. A
 * refusal only clears the result and the loop goes on, so a single start reports every damaged
 * file.
 */
#include "Runtime/Mono/Embedding/AssemblyFolderCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/AssemblyImageCheck.h"

namespace fs = std::filesystem;

bool CheckAssemblyFolder(const std::string& folder)
{
    std::vector<std::string> assemblies;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty loop instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
            assemblies.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting keeps the log the same from run to run.
    std::sort(assemblies.begin(), assemblies.end());
    bool whole = true;
    for (const std::string& path : assemblies)
    {
        // The runtime would open whatever holds an assembly's name: a FIFO there stalls it for good, a
        // link to a device feeds it without end. Such a name is refused unread.
        if (!fs::is_regular_file(path, error))
        {
            NORVO_ERROR(
                Format("The assembly %s is damaged (it is not a plain file); scripting does not start", path.c_str()));
            whole = false;
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string reason = in.bad() ? "it cannot be read" : "";
        // A read failure has already set the reason, so a partly read file is not handed to the
        // image check.
        if (reason.empty() && CheckAssemblyImage(bytes.data(), bytes.size(), reason))
            continue;
        NORVO_ERROR(Format("The assembly %s is damaged (%s); scripting does not start", path.c_str(), reason.c_str()));
        whole = false;
    }
    return whole;
}
