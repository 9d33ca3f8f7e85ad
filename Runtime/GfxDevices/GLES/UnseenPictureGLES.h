#pragma once
// Leaves out the fragment work of a picture nobody will see. A headless run presents its frames to no
// one: only the frames a screenshot is taken of are looked at, and a software rasteriser spends most of
// such a run filling pixels of the others. While the shell says the frame's picture is unseen, draws and
// clears into the back buffer run with the rasteriser discarding their primitives: every vertex, state
// and buffer operation still happens, render textures are drawn as always (a later frame may sample
// them), and only the back buffer's pixels are left as they were. The back buffer is cleared whole at
// each frame's start, so a seen frame's picture never depends on an unseen one; a read of the back
// buffer in an unseen frame (a script's read-back, a grab, a capture the shell did not ask for) cannot
// be answered truly, so it is reported and every later frame is drawn whole. Owned by the GLES device;
// main thread, as the device's GL context.
class UnseenPictureGLES
{
  public:
    // Only a GLES 3 context can discard the rasteriser's primitives; without it nothing is left out.
    void SetCanDiscard(bool can) { m_CanDiscard = can; }
    // The shell's word for the frame about to run (and the present that ends it).
    void SetUnseen(bool unseen);
    bool IsUnseen() const { return m_Unseen && !m_DrawsEveryFrame; }

    // Before each draw and clear: whether the rasteriser discards follows the frame and the target.
    void Apply(bool insideFrame, bool backBufferIsTarget);
    // Before the back buffer is read back; `what` names the read in the report.
    void NoteBackBufferRead(const char* what);
    bool IsDiscarding() const { return m_Discarding; }
    bool DrawsEveryFrame() const { return m_DrawsEveryFrame; }

  private:
    bool m_CanDiscard = false;
    bool m_Used = false; // set once any frame was unseen; until then no GL call is made
    bool m_Unseen = false;
    bool m_DrawsEveryFrame = false;
    bool m_Discarding = false;
};
