#pragma once
// A node of the atlas packing tree: a rectangle of the atlas (pixels) that is either a leaf, free or
// used, or split into two children it owns. A node with children is never a placement target.
#include <memory>

#include "Runtime/CameraRendering/Rectf.h"

class AtlasNode
{
  public:
    explicit AtlasNode(const Rectf& rect) : m_Rect(rect) {}

    const Rectf& GetRect() const { return m_Rect; }
    bool HasChildren() const { return m_Children[0] != nullptr; }

    // Places a w x h rectangle with `padding` around it in this subtree: the leaf used, or null when it
    // does not fit. With alignToFour, splits fall on multiples of 4 pixels (block-compressed atlases).
    static AtlasNode* Insert(AtlasNode* node, float width, float height, float padding, bool alignToFour);
    // Frees both subtrees and clears the used flag.
    static void Reset(AtlasNode& root);

  private:
    Rectf m_Rect;
    std::unique_ptr<AtlasNode> m_Children[2];
    bool m_Used = false;
};
