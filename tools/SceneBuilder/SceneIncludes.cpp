/*
 * Gathers a scene and the parts reachable through its include lines into one SceneSource. Follow
 * calls itself for each part's own includes, while m_Chain holds the parts being followed and
 * m_Merged the paths taken in so far. The first error ends the whole walk.
 */
#include "tools/SceneBuilder/SceneIncludes.h"

#include <algorithm>
#include <set>
#include <vector>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "tools/SceneBuilder/SceneBuilder.h"
#include "tools/SceneBuilder/SceneSource.h"

namespace
{
class IncludeWalk
{
  public:
    IncludeWalk(SceneSource& into, const SceneBuilder& builder) : m_Into(into), m_Builder(builder) {}

    // Merges the parts a source includes, and theirs; `origin` is the source's own name.
    bool Follow(const std::vector<SceneSourceInclude>& includes, const std::string& origin, std::string& error)
    {
        for (const SceneSourceInclude& include : includes)
        {
            const std::string at = origin + ":" + std::to_string(include.line) + ": ";
            // Tested before m_Merged: a part on the chain has been merged already, so in the other
            // order a cycle would be skipped without a word.
            if (std::find(m_Chain.begin(), m_Chain.end(), include.path) != m_Chain.end())
            {
                std::string cycle;
                // The text starts at the repeated part: if a includes b, b includes c and c
                // includes b, it reads "b -> c -> b".
                for (auto link = std::find(m_Chain.begin(), m_Chain.end(), include.path); link != m_Chain.end(); ++link)
                    cycle += *link + " -> ";
                return (error = at + "an include cycle: " + cycle + include.path), false;
            }
            // Paths are compared as text, so two spellings of one file count as two parts.
            if (!m_Merged.insert(include.path).second)
                continue;
            std::string text;
            if (!ReadStringFromFile(&text, m_Builder.ContentPath(include.path)))
                return (error = at + "cannot read '" + m_Builder.ContentPath(include.path) + "'"), false;
            SceneSource included;
            if (!ParseSceneSource(text, include.path, included, error) ||
                !MergeSceneSource(m_Into, included, include.path, error))
                return false;
            // On the chain only while its own includes are followed, so that two parts may include
            // the same third one without it looking like a cycle.
            m_Chain.push_back(include.path);
            const bool followed = Follow(included.includes, include.path, error);
            m_Chain.pop_back();
            if (!followed)
                return false;
        }
        return true;
    }

  private:
    SceneSource& m_Into;
    const SceneBuilder& m_Builder;
    std::vector<std::string> m_Chain; // the parts being followed, outermost first
    std::set<std::string> m_Merged;
};
} // namespace

bool MergeSceneIncludes(SceneSource& source, const std::string& origin, const SceneBuilder& builder, std::string& error)
{
    IncludeWalk walk(source, builder);
    // A copy, because Follow merges into `source` while it loops over this list.
    const std::vector<SceneSourceInclude> includes = source.includes;
    return walk.Follow(includes, origin, error);
}
