#pragma once
// A small text file of timed touches that stands in for fingers where no window runs (and drives
// end-to-end tests). One touch per line, blank lines and lines starting with '#' ignored:
//
//     <frame> <began|moved|stationary|ended|cancelled> <finger> <x> <y> [tapCount]
//     <frame> type <text>
//     <frame> key [shift+][ctrl+]<key>
//     <frame> key <down|up> <key>
//     <frame> wheel <steps>
//     <frame> resize <width> <height>
//
// A type line stands for keys pressed on a hardware keyboard: its text (the rest of the line after one
// space) reaches the on-screen keyboard before frame <frame> runs, if one is up then. A key line with one
// key is one press and release of it, as the window hands it on (Return and Escape to the on-screen
// keyboard while it is up, letters, digits and space only with ctrl then); "down" or "up" before the key
// presses or releases it alone, so it can be held over frames. <key> is a lower-case letter, a digit, or
// one of "space", "backspace", "delete", "home", "end", "left", "right", "up", "down", "return",
// "escape", "tab". A wheel line turns the wheel that many steps (up positive). A resize line gives the window a
// new size in pixels (1 to 8192 each way) before frame <frame> runs, as a person dragging its corner. The
// touch reaches the engine before frame <frame> (counted from 0) runs; x and y are pixels of the window,
// origin top left (the view's points while the window keeps the view's size); fingers are small numbers, a
// lifted finger may touch again. Lines of one frame and phase in a row form one batch; frames must not go
// backwards. Each touch's time is its frame / 60 seconds. As in a window, a type line after a key line of
// its frame, a Return or Escape after a type or key line of its frame, and a type or key line after a
// Return or Escape of its frame, is heard a frame later, with every line after it, so a text field hears
// them in the order written. Main thread.
#include <string>
#include <vector>

#include "Platform/UIKit/PointerKeyInput.h"
#include "Platform/UIKit/TouchBatch.h"

class TouchScript
{
  public:
    // False with `error` naming the file and line of the first bad line; nothing is kept then.
    bool Load(const std::string& path, std::string* error);
    bool Parse(const std::string& text, const std::string& name, std::string* error);

    // Appends the batches due before frame `frame` runs, oldest first.
    void TakeDue(long frame, std::vector<UITouchBatch>& batches);
    // Appends the text of the type lines due before frame `frame` runs, oldest first.
    void TakeDueText(long frame, std::string& text);
    // Adds the key and wheel lines due before frame `frame` runs: with `typing`, Return and Escape count
    // in `returns` and `escaped` as the window's typing takes them; every other key is a press and a
    // release in `input`.
    void TakeDueKeys(long frame, bool typing, PointerKeyInput& input, int& returns, bool& escaped);
    // True with the newest size of the resize lines due before frame `frame` runs; false when none is due.
    bool TakeDueResize(long frame, int& width, int& height);
    bool Finished() const
    {
        return m_Next >= m_Lines.size() && m_NextTyped >= m_Typed.size() && m_NextKey >= m_Keys.size() &&
               m_NextResize >= m_Resizes.size();
    }

  private:
    struct Line
    {
        long frame;
        int phase;
        int finger;
        float x, y;
        int tapCount;
    };
    enum
    {
        kMaxFingers = 256
    };

    struct TypedLine
    {
        long frame;
        std::string text;
    };

    std::vector<Line> m_Lines;
    size_t m_Next = 0;
    std::vector<TypedLine> m_Typed;
    size_t m_NextTyped = 0;

    struct KeyLine
    {
        long frame;
        int keyCode;   // 0: a wheel line
        int modifiers; // shift 1, control 2
        float steps;
        int press; // 0: a press and its release, 1: the press alone, 2: the release alone
    };
    std::vector<KeyLine> m_Keys;
    size_t m_NextKey = 0;

    struct ResizeLine
    {
        long frame;
        int width, height;
    };
    std::vector<ResizeLine> m_Resizes;
    size_t m_NextResize = 0;
    // Finger identities and where each finger was last; a finger is down between began and its end.
    char m_FingerTokens[kMaxFingers] = {};
    bool m_Down[kMaxFingers] = {};
    float m_LastX[kMaxFingers] = {};
    float m_LastY[kMaxFingers] = {};
};
