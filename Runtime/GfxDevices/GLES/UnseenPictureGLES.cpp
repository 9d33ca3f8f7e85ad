#include "Runtime/GfxDevices/GLES/UnseenPictureGLES.h"

#include <GLES3/gl3.h>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

void UnseenPictureGLES::SetUnseen(bool unseen)
{
    m_Unseen = unseen && m_CanDiscard;
    m_Used = m_Used || m_Unseen;
}

void UnseenPictureGLES::Apply(bool insideFrame, bool backBufferIsTarget)
{
    if (!m_Used)
        return;
    // GL is set each time, not only on a change: GPU skinning switches the discard off behind the device.
    m_Discarding = IsUnseen() && insideFrame && backBufferIsTarget;
    if (m_Discarding)
        glEnable(GL_RASTERIZER_DISCARD);
    else
        glDisable(GL_RASTERIZER_DISCARD);
}

void UnseenPictureGLES::NoteBackBufferRead(const char* what)
{
    if (!IsUnseen())
        return;
    NORVO_ERROR(Format("%s read the picture of a frame that was not drawn; every frame is drawn from now on", what));
    m_DrawsEveryFrame = true;
    if (m_Discarding)
        glDisable(GL_RASTERIZER_DISCARD);
    m_Discarding = false;
}
