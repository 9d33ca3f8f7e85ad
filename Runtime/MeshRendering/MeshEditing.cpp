// Changes to a mesh's geometry from scripts and native code; each ends by marking what the buffer
// uploads again and telling the users.
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"

void Mesh::SetChannelsDirty(uint32_t channelMask, bool indicesChanged)
{
    m_VerticesDirty |= channelMask != 0;
    m_IndicesDirty |= indicesChanged;
    if ((channelMask & kVertexChannelMaskVertex) || indicesChanged)
    {
        m_CollisionDataDirty = true;
        m_BoneBoundsCache.clear();
    }
    SendUserMessage(Messages::kDidModifyMesh);
}
