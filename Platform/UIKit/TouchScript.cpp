/*
 * Turns a text of timed touches, typing, keys, wheel turns and resizes into input handed out frame
 * by frame. Parse sorts the lines into four lists, each in frame order, and moves some lines to a
 * later frame so that a text field hears them as written. The TakeDue methods then walk their own
 * list with a cursor that moves forward, so an entry is handed out once even when frames are
 * skipped. Finger state carries over between calls to fill in previous positions and the touches
 * still down.
 */
#include "Platform/UIKit/TouchScript.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace
{
int PhaseByName(const std::string& name)
{
    // The order is the phase numbering of UITouchRecord, so the index found is the phase itself:
    // "ended" gives 3.
    static const char* const kNames[] = {"began", "moved", "stationary", "ended", "cancelled"};
    for (int i = 0; i < 5; ++i)
        if (name == kNames[i])
            return i;
    // Parse reads the negative result as an unknown phase and names the word in its error.
    return -1;
}

const int kReturnCode = 13;
const int kEscapeCode = 27;

// The engine's key code of a key line's key, modifiers stripped off into `modifiers`; 0 when unknown.
int KeyCodeByName(std::string name, int* modifiers)
{
    *modifiers = 0;
    // Prefixes come off one at a time in either order: "ctrl+shift+a" sets 2, then 1, and leaves
    // "a" with modifiers 3.
    for (;;)
    {
        if (name.compare(0, 6, "shift+") == 0)
        {
            *modifiers |= 1;
            name.erase(0, 6);
        }
        else if (name.compare(0, 5, "ctrl+") == 0)
        {
            *modifiers |= 2;
            name.erase(0, 5);
        }
        else
        {
            break;
        }
    }
    // Letters and digits are their own character codes, so "a" is 97. Upper-case letters match
    // nothing here and end up as unknown.
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    static const struct
    {
        const char* name;
        int code;
    } kKeys[] = {{"backspace", 8},        {"delete", 127},         {"home", 278}, {"end", 279},
                 {"left", 276},           {"right", 275},          {"up", 273},   {"down", 274},
                 {"return", kReturnCode}, {"escape", kEscapeCode}, {"space", 32}, {"tab", 9}};
    for (const auto& key : kKeys)
        if (name == key.name)
            return key.code;
    return 0;
}
} // namespace

// Reads the whole file first and leaves the checking to Parse, with the path as the name shown in
// error messages. `error` may be null.
bool TouchScript::Load(const std::string& path, std::string* error)
{
    std::ifstream file(path);
    if (!file)
    {
        if (error)
            *error = "cannot read the touch script " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

bool TouchScript::Parse(const std::string& text, const std::string& name, std::string* error)
{
    // Everything is gathered in locals and swapped into the members at the end, so an error return
    // leaves the members as they were.
    std::vector<Line> lines;
    std::vector<TypedLine> typed;
    std::vector<KeyLine> keys;
    std::vector<ResizeLine> resizes;
    // The frame as written on the last accepted line, before any delay by `hear`. The order check
    // compares written frames, so a delayed line does not make the next one look as if it went
    // backwards.
    long lastFrame = 0;
    // As a window hands them on: a text field takes a frame's typing before its keys, and a Return or Escape
    // ends its line, so typing after a key of its frame, a Return or Escape after typing or a key of its
    // frame, and any key or typing after a Return or Escape of its frame, comes a frame later, and every
    // line after it with it.
    long heardFrame = 0;
    bool keysHeard = false, typedHeard = false, lineEndHeard = false;
    // Returns the frame a line is really heard in. With "key a", "type b" and "key return" all
    // written for frame 5, the key stays at 5, the typing moves to 6 and the Return to 7. A touch
    // written for frame 6 after them is then heard at 7 too, because the result never falls.
    const auto hear = [&](long frame, int kind) // kind 0 a touch or wheel, 1 typing, 2 a key, 3 Return or Escape
    {
        // Only a frame later than the last heard one starts with clean flags; an earlier written
        // frame joins the heard one.
        if (frame > heardFrame)
        {
            heardFrame = frame;
            keysHeard = typedHeard = lineEndHeard = false;
        }
        if ((kind == 1 && keysHeard) || (kind != 0 && lineEndHeard) || (kind == 3 && (keysHeard || typedHeard)))
        {
            // One step is enough, since the frame moved to has heard nothing yet.
            ++heardFrame;
            keysHeard = typedHeard = lineEndHeard = false;
        }
        keysHeard = keysHeard || kind == 2;
        typedHeard = typedHeard || kind == 1;
        lineEndHeard = lineEndHeard || kind == 3;
        return heardFrame;
    };
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw))
    {
        ++number;
        const size_t start = raw.find_first_not_of(" \t\r");
        // Skipped lines were already counted, so the line numbers in errors match the text.
        if (start == std::string::npos || raw[start] == '#')
            continue;
        std::istringstream fields(raw);
        TypedLine typing;
        std::string word;
        // The frame and the word are read once for all kinds of line; a touch line rewinds and
        // reads them again.
        if (fields >> typing.frame >> word && word == "type")
        {
            const size_t at = raw.find("type", start) + 4;
            // Takes the raw text instead of stream fields, so inner and trailing spaces survive.
            // One separator is dropped: "5 type  hi" with two spaces types " hi".
            typing.text = at < raw.size() ? raw.substr(at + 1) : std::string();
            // getline leaves the carriage return of a CRLF line end, which must not be typed.
            if (!typing.text.empty() && typing.text.back() == '\r')
                typing.text.pop_back();
            // lastFrame starts at 0 and never falls, so this comparison rejects negative frames as
            // well.
            if (typing.frame < lastFrame)
            {
                if (error)
                    *error =
                        name + ":" + std::to_string(number) + ": frames must be 0 or more and must not go backwards";
                return false;
            }
            lastFrame = typing.frame;
            typing.frame = hear(typing.frame, 1);
            typed.push_back(typing);
            continue;
        }
        if (word == "resize")
        {
            ResizeLine resize = {typing.frame, 0, 0};
            std::string rest;
            std::string problem;
            // The read of `rest` has to fail: anything after the height makes the line an error.
            if (!(fields >> resize.width >> resize.height) || fields >> rest || resize.width < 1 || resize.height < 1 ||
                resize.width > 8192 || resize.height > 8192)
                problem = "expected <frame> resize <width> <height>, each 1 to 8192 pixels";
            else if (resize.frame < 0 || resize.frame < lastFrame)
                problem = "frames must be 0 or more and must not go backwards";
            if (!problem.empty())
            {
                if (error)
                    *error = name + ":" + std::to_string(number) + ": " + problem;
                return false;
            }
            lastFrame = resize.frame;
            resizes.push_back(resize);
            continue;
        }
        if (word == "key" || word == "wheel")
        {
            KeyLine key = {typing.frame, 0, 0, 0.0f, 0};
            std::string value, held, rest;
            bool read = static_cast<bool>(fields >> value);
            // "key down x" and "key up x" hold or let go of x; "key down" alone taps the down arrow.
            if (read && word == "key" && (value == "down" || value == "up") && fields >> held)
            {
                key.press = value == "down" ? 1 : 2;
                value = held;
            }
            // For "key down" the read of `held` already failed, which leaves the stream failed, so
            // this read fails too and the line is accepted as a tap of the arrow.
            read = read && !(fields >> rest);
            std::string problem;
            if (word == "key")
            {
                key.keyCode = read ? KeyCodeByName(value, &key.modifiers) : 0;
                // An unknown key must be refused here, because a stored code of 0 marks a wheel
                // line.
                if (key.keyCode == 0)
                    problem = "expected <frame> key [down|up] [shift+][ctrl+]<key>";
            }
            else
            {
                char* end = nullptr;
                key.steps = read ? std::strtof(value.c_str(), &end) : 0.0f;
                // `end` is null when no value was read, so `!read` has to be tested first. The
                // range is written as a negated "inside" test so that NaN, for which both
                // comparisons are false, is refused too.
                if (!read || *end != '\0' || !(key.steps > -1000.0f && key.steps < 1000.0f))
                    problem = "expected <frame> wheel <steps>";
            }
            if (problem.empty() && (key.frame < 0 || key.frame < lastFrame))
                problem = "frames must be 0 or more and must not go backwards";
            if (!problem.empty())
            {
                if (error)
                    *error = name + ":" + std::to_string(number) + ": " + problem;
                return false;
            }
            lastFrame = key.frame;
            // A Return or Escape held with "down" or "up" does not end a line of typing; it is
            // ordered like any other key.
            const bool lineEnd = key.press == 0 && (key.keyCode == kReturnCode || key.keyCode == kEscapeCode);
            key.frame = hear(key.frame, key.keyCode == 0 ? 0 : lineEnd ? 3 : 2);
            keys.push_back(key);
            continue;
        }
        // The reads above may have set the end or fail flag, and a failed stream ignores further
        // reads, so the flags are cleared before rewinding.
        fields.clear();
        fields.seekg(0);
        Line line = {};
        std::string phase;
        line.tapCount = 1;
        std::string rest;
        const bool read = static_cast<bool>(fields >> line.frame >> phase >> line.finger >> line.x >> line.y);
        // With no tap count the stream is at its end and the count is 1. A word in its place stops
        // the read before the end and gives -1, which the check below refuses.
        if (read && !(fields >> line.tapCount))
            line.tapCount = fields.eof() ? 1 : -1;
        line.phase = PhaseByName(phase);
        const bool trailing = static_cast<bool>(fields >> rest);
        std::string problem;
        if (!read || trailing || line.tapCount < 0)
            problem = "expected <frame> <phase> <finger> <x> <y> [tapCount]";
        else if (line.phase < 0)
            problem = "unknown phase \"" + phase + "\"";
        else if (line.frame < 0 || line.frame < lastFrame)
            problem = "frames must be 0 or more and must not go backwards";
        else if (line.finger < 0 || line.finger >= kMaxFingers)
            problem = "fingers are numbered 0 to 255";
        if (!problem.empty())
        {
            if (error)
                *error = name + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        lastFrame = line.frame;
        line.frame = hear(line.frame, 0);
        lines.push_back(line);
    }
    m_Lines.swap(lines);
    m_Next = 0;
    m_Typed.swap(typed);
    m_NextTyped = 0;
    m_Keys.swap(keys);
    m_NextKey = 0;
    m_Resizes.swap(resizes);
    m_NextResize = 0;
    return true;
}

// Steps over all due sizes and keeps the last: with resizes at frames 3 and 4, a call for frame 5
// gives the one from 4. `width` and `height` stay untouched when nothing is due.
bool TouchScript::TakeDueResize(long frame, int& width, int& height)
{
    bool any = false;
    for (; m_NextResize < m_Resizes.size() && m_Resizes[m_NextResize].frame <= frame; ++m_NextResize)
    {
        width = m_Resizes[m_NextResize].width;
        height = m_Resizes[m_NextResize].height;
        any = true;
    }
    return any;
}

// Wheel steps add up in `input`, while keys append to it in script order. `typing` is the state at
// the time of the call, not at the time the line was parsed.
void TouchScript::TakeDueKeys(long frame, bool typing, PointerKeyInput& input, int& returns, bool& escaped)
{
    for (; m_NextKey < m_Keys.size() && m_Keys[m_NextKey].frame <= frame; ++m_NextKey)
    {
        const KeyLine& key = m_Keys[m_NextKey];
        if (key.keyCode == 0)
        {
            input.scrollY += key.steps;
            continue;
        }
        // While typing, a window types letters, digits and space as text (type lines) unless ctrl is held.
        const bool typedKey = key.keyCode == 32 || (key.keyCode >= '0' && key.keyCode <= '9') ||
                              (key.keyCode >= 'a' && key.keyCode <= 'z');
        // The key is dropped, not kept for later: the loop still moves past it.
        if (typing && typedKey && !(key.modifiers & 2))
            continue;
        // A held Return or Escape has a nonzero `press`, so even while typing it goes to `input`
        // as a key.
        if (typing && key.press == 0 && key.keyCode == kReturnCode)
        {
            ++returns;
            continue;
        }
        if (typing && key.press == 0 && key.keyCode == kEscapeCode)
        {
            escaped = true;
            continue;
        }
        PointerKeyTransition press;
        press.keyCode = key.keyCode;
        press.down = key.press != 2;
        press.modifiers = key.modifiers;
        input.keys.push_back(press);
        // A held key gets one transition here; its other half comes from a separate line.
        if (key.press != 0)
            continue;
        PointerKeyTransition release = press;
        release.down = false;
        input.keys.push_back(release);
    }
}

// Texts are joined with nothing between them, so two due lines "ab" and "c" append "abc".
void TouchScript::TakeDueText(long frame, std::string& text)
{
    for (; m_NextTyped < m_Typed.size() && m_Typed[m_NextTyped].frame <= frame; ++m_NextTyped)
        text += m_Typed[m_NextTyped].text;
}

// Builds a batch for each run of lines that share frame and phase. When several frames are due at
// once they still give separate batches, so a began and its ended do not merge.
void TouchScript::TakeDue(long frame, std::vector<UITouchBatch>& batches)
{
    while (m_Next < m_Lines.size() && m_Lines[m_Next].frame <= frame)
    {
        const long batchFrame = m_Lines[m_Next].frame;
        const int batchPhase = m_Lines[m_Next].phase;
        UITouchBatch batch;
        for (; m_Next < m_Lines.size() && m_Lines[m_Next].frame == batchFrame && m_Lines[m_Next].phase == batchPhase;
             ++m_Next)
        {
            const Line& line = m_Lines[m_Next];
            UITouchRecord touch;
            // The address of the finger's token is its identity. It stays the same for the life of
            // this object, so the object must not be moved or copied while touches are in use.
            touch.touch = &m_FingerTokens[line.finger];
            touch.phase = line.phase;
            touch.x = line.x;
            touch.y = line.y;
            const bool began = line.phase == 0;
            // A new touch has no earlier place, so it starts from its own position instead of
            // where the finger was last lifted.
            touch.previousX = began ? line.x : m_LastX[line.finger];
            touch.previousY = began ? line.y : m_LastY[line.finger];
            touch.tapCount = line.tapCount;
            // Uses the heard frame, so a delayed touch also carries the later time; frame 3 gives
            // 0.05 seconds.
            touch.timestamp = static_cast<double>(line.frame) / 60.0;
            m_LastX[line.finger] = line.x;
            m_LastY[line.finger] = line.y;
            batch.touches.push_back(touch);
        }
        // The event holds every finger still down and those of this batch (ending ones too).
        for (const UITouchRecord& touch : batch.touches)
            m_Down[static_cast<const char*>(touch.touch) - m_FingerTokens] = touch.phase < 3;
        // Fingers still down come first in number order, then the ones this batch ends. If fingers
        // 0 and 1 are down and 1 ends, `touches` holds 1 and `allTouches` holds 0 and 1.
        for (int finger = 0; finger < kMaxFingers; ++finger)
            if (m_Down[finger])
                batch.allTouches.push_back(&m_FingerTokens[finger]);
        for (const UITouchRecord& touch : batch.touches)
            if (touch.phase >= 3)
                batch.allTouches.push_back(touch.touch);
        batches.push_back(std::move(batch));
    }
}
