/*
 * Stores the entries in one ordered map that is a static local of a function, so it is built on
 * first use and is ready even for calls made during static initialisation.
 */
#include "Runtime/TexturesText/Texture/TextureIdMap.h"

#include <map>

namespace
{
std::map<TextureID, Texture*>& TextureIdEntries()
{
    static std::map<TextureID, Texture*> entries;
    return entries;
}
} // namespace

bool TextureIdMap::Insert(TextureID id, Texture* texture)
{
    return TextureIdEntries().emplace(id, texture).second;
}

void TextureIdMap::Erase(TextureID id)
{
    TextureIdEntries().erase(id);
}

Texture* TextureIdMap::Find(TextureID id)
{
    auto it = TextureIdEntries().find(id);
    return it != TextureIdEntries().end() ? it->second : nullptr;
}

void TextureIdMap::Clear()
{
    TextureIdEntries().clear();
}
