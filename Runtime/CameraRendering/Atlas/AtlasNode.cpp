/*
 * Packs rectangles by splitting free leaves in two until one matches the request closely enough to
 * be taken whole. Child 0 is searched before child 1, and a leaf is split only after the size
 * check has passed, so a failed insert leaves the tree unchanged. Returned nodes still belong to
 * the tree.
 */
#include "Runtime/CameraRendering/Atlas/AtlasNode.h"

namespace
{
int RoundUpToFour(int value)
{
    return (value + 3) & ~3;
}
} // namespace

AtlasNode* AtlasNode::Insert(AtlasNode* node, float w, float h, float padding, bool alignToFour)
{
    int pw = int(w + padding), ph = int(h + padding);
    if (alignToFour)
    {
        pw = RoundUpToFour(pw);
        ph = RoundUpToFour(ph);
    }
    // Descends iteratively into child 0 after each split; recursion only for taken subtrees.
    while (node)
    {
        if (node->HasChildren())
        {
            if (AtlasNode* placed = Insert(node->m_Children[0].get(), w, h, padding, alignToFour))
                return placed;
            node = node->m_Children[1].get();
            continue;
        }
        const Rectf& r = node->m_Rect;
        // The half pixel absorbs float rounding in the child sizes computed below.
        if (node->m_Used || r.width - padding + 0.5f < w || r.height - padding + 0.5f < h)
            return nullptr;
        const float dw = r.width - w, dh = r.height - h;
        if ((dw <= 2 * padding && dh <= 2 * padding) || (alignToFour && dw < 4 && dh < 4))
        {
            node->m_Used = true;
            return node;
        }
        // Cuts along the axis with more slack. For 64x32 without padding in a 256x256 leaf, dh 224
        // beats dw 192, so child 0 becomes 256x32; the next pass cuts that to 64x32 and the one
        // after uses it.
        if (dw > dh)
        {
            node->m_Children[0].reset(new AtlasNode(Rectf(r.x, r.y, (r.x + w + padding) - r.x, r.height)));
            node->m_Children[1].reset(
                new AtlasNode(Rectf(r.x + float(pw), r.y, (r.x + r.width) - (r.x + float(pw)), r.height)));
        }
        else
        {
            node->m_Children[0].reset(new AtlasNode(Rectf(r.x, r.y, r.width, (r.y + h + padding) - r.y)));
            node->m_Children[1].reset(
                new AtlasNode(Rectf(r.x, r.y + float(ph), r.width, (r.y + r.height) - (r.y + float(ph)))));
        }
        node = node->m_Children[0].get();
    }
    return nullptr;
}

// The root keeps its rectangle, but child nodes returned earlier by Insert dangle after this.
void AtlasNode::Reset(AtlasNode& root)
{
    root.m_Children[0].reset();
    root.m_Children[1].reset();
    root.m_Used = false;
}
