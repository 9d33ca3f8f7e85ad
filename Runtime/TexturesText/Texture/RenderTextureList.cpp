/*
 * Keeps render texture pointers in one vector built at first use; adding erases the pointer first,
 * so a texture is listed at most once, and removing an unlisted one does nothing.
 */
#include "Runtime/TexturesText/Texture/RenderTextureList.h"

#include <algorithm>

namespace
{
std::vector<RenderTexture*>& List()
{
    static std::vector<RenderTexture*> list;
    return list;
}
} // namespace

void RenderTextureList::Add(RenderTexture* texture)
{
    Remove(texture);
    List().push_back(texture);
}

void RenderTextureList::Remove(RenderTexture* texture)
{
    std::vector<RenderTexture*>& list = List();
    list.erase(std::remove(list.begin(), list.end(), texture), list.end());
}

std::vector<RenderTexture*> RenderTextureList::Snapshot()
{
    return List();
}
