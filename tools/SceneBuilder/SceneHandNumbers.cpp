/*
 * Finds whatever in a source still carries a hand-written number and reports the one on the lowest
 * merged line. RefuseSceneHandNumbers walks the objects, the resources and the prefab copies and
 * offers each breach to a single Refusal, which keeps the earliest. An empty name marks an item as
 * numbered by hand, while words in fields are judged by the range of their id.
 */
#include "tools/SceneBuilder/SceneHandNumbers.h"

#include <vector>

#include "tools/SceneBuilder/SceneNames.h"
#include "tools/SceneBuilder/SceneSource.h"

namespace
{
// The number an unquoted "@<id>" word carries when it was written by hand: a name's number is a
// place-holder or a shared id, never below kFirstLevelNameID.
int HandNumber(const std::string& word, bool quoted)
{
    // 0 means there is nothing to refuse: the word is no reference, or its id lies in the range
    // given to names.
    const int id = SceneReferenceID(word, quoted);
    return id < kFirstLevelNameID ? id : 0;
}

struct Refusal
{
    // 0 means nothing was refused yet, so real lines have to start above it.
    int line = 0;
    std::string reason;

    void Offer(int at, const std::string& why)
    {
        if (line == 0 || at < line)
        {
            line = at;
            reason = why;
        }
    }
};

// `values` and `quoted` are read by the same index, so they must be equally long.
void OfferFields(Refusal& refusal, const std::vector<SceneSourceField>& fields)
{
    for (const SceneSourceField& field : fields)
        for (size_t i = 0; i < field.values.size(); ++i)
            if (HandNumber(field.values[i], field.quoted[i]))
                refusal.Offer(field.line, field.values[i] + " is a number written by hand: an object is referred "
                                                            "to by its name, a copy's through the copy "
                                                            "(@<copy>/<child>/<component>)");
}
} // namespace

bool RefuseSceneHandNumbers(const SceneSource& source, std::string& error)
{
    Refusal refusal;
    for (const SceneSourceObject& object : source.objects)
    {
        if (object.localName.empty())
            refusal.Offer(object.line, "local id " + std::to_string(object.localID) +
                                           " is numbered by hand: every object is named, and the data tool "
                                           "numbers it");
        OfferFields(refusal, object.fields);
        OfferFields(refusal, object.makes);
    }
    for (const SceneSourceResource& resource : source.resources)
        if (resource.localName.empty())
            refusal.Offer(resource.line, "resource \"" + resource.path + "\" names @" +
                                             std::to_string(resource.localID) + ", a number written by hand");
    for (const SceneSourcePrefab& prefab : source.prefabs)
    {
        if (prefab.localName.empty())
            refusal.Offer(prefab.line, "prefab copy " + std::to_string(prefab.localID) +
                                           " is numbered by hand: every copy is named, and the data tool "
                                           "numbers it");
        // A copy may name its prefab by name or by resource. Only when both are empty does rootID
        // come from a number in the text.
        if (prefab.rootName.empty() && prefab.resource.empty())
            refusal.Offer(prefab.line,
                          "the prefab @" + std::to_string(prefab.rootID) + " is named by a number written by hand");
        OfferFields(refusal, prefab.overrides);
    }
    if (refusal.line == 0)
        return true;
    error = std::to_string(refusal.line) + ": " + refusal.reason;
    return false;
}
