#pragma once
// The headless window: it keeps the last frame shown in memory, and its events come from a script:
// each event is delivered on a given poll (polls are counted from 0, one per pass of the run loop).
#include <string>
#include <utility>
#include <vector>

#include "Platform/UIKit/PixelImage.h"
#include "Platform/UIKit/TouchScript.h"
#include "Platform/UIKit/WindowBackend.h"

class HeadlessWindowBackend : public WindowBackend
{
  public:
    HeadlessWindowBackend(int width, int height);

    // Delivers `event` on poll number `poll` (after the ones already scheduled for that poll).
    void ScheduleEvent(int poll, ApplicationEvent event);
    int PollCount() const { return m_Polls; }
    // The fingers of this window, and the sizes it is given after launch, come from `script`.
    void SetTouchScript(const TouchScript& script) { m_Touches = script; }

    bool IsWindowed() const override { return false; }
    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    void PollEvents(std::vector<ApplicationEvent>& events) override;
    void PollTouches(long frame, std::vector<UITouchBatch>& batches) override;
    // The script's typed text due by the frame of the last PollTouches; dropped while typing is off.
    void SetTextInput(bool on) override { m_Typing = on; }
    void PollTypedText(std::string& text, int& returns, bool& escaped) override;
    // The script's key and wheel lines due by the same frame; Return and Escape go to the typing while it is on.
    void PollPointerKeys(PointerKeyInput& input) override;
    void Present(const PixelImage& frame) override;
    bool ReadShownPixels(PixelImage& image) override;

  private:
    int m_Width;
    int m_Height;
    int m_Polls = 0;
    std::vector<std::pair<int, ApplicationEvent>> m_Script;
    PixelImage m_Shown;
    TouchScript m_Touches;
    long m_Frame = -1;
    bool m_Typing = false;
    int m_Returns = 0;
    bool m_Escaped = false;
};
