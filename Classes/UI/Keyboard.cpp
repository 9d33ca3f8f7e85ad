/*
 * Keeps the state of one on-screen keyboard and its editor, and tracks edits so that a reader can
 * mirror the text cheaply. A show fills the editor and then gives it focus, which raises the
 * system keyboard; that keyboard's frame notifications place the editor and set the reported area.
 * Text writes raise a shared revision and either note the edited range, before the text is
 * altered, or mark the whole text as changed. The plain functions at the end reach all this
 * through the single instance.
 */
#include "Classes/UI/Keyboard.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Platform/UIKit/RunLoop.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
std::unique_ptr<KeyboardDelegate> g_Keyboard;
KeyboardEnvironment g_KeyboardEnvironment;
// The hide request lives outside the delegate, so one made before a keyboard exists is still
// applied by the next Show. g_HideInputChanged marks a request that UpdateInputHidden has yet to
// take over.
bool g_HideInputRequest = false;
bool g_HideInputChanged = false;
// Counts the writes of the keyboard's text, across keyboards, so a reader can tell its copy is still the text.
uint64_t g_TextRevision = 0;

enum
{
    kReturnKeyDefault = 0,
    kReturnKeyDone = 9,
};

float EnvironmentValue(float (*read)())
{
    return read ? read() : 0.0f;
}

// Counts the bytes of multi-byte UTF-8 characters; a two-byte letter counts twice. Zero means that
// byte offsets are also character offsets.
size_t NonAsciiBytes(const char* bytes, size_t length)
{
    size_t count = 0;
    for (size_t i = 0; i < length; ++i)
        count += static_cast<unsigned char>(bytes[i]) >= 0x80;
    return count;
}

// The smallest rectangle around both. An editor at y 300, 48 high, and a keyboard at y 348, 200
// high, give y 300 and height 248. A zero-sized rectangle still counts with its origin.
KeyboardRect RectUnion(const KeyboardRect& a, const KeyboardRect& b)
{
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    KeyboardRect r;
    r.x = left;
    r.y = top;
    r.width = right - left;
    r.height = bottom - top;
    return r;
}
} // namespace

void KeyboardDelegate::Initialize()
{
    if (g_Keyboard)
    {
        NORVO_ERROR("[KeyboardDelegate Initialize] called after creating keyboard");
        return;
    }
    g_Keyboard.reset(new KeyboardDelegate);
}

KeyboardDelegate& KeyboardDelegate::Instance()
{
    if (!g_Keyboard)
        g_Keyboard.reset(new KeyboardDelegate);
    return *g_Keyboard;
}

KeyboardDelegate* KeyboardDelegate::InstanceIfAny()
{
    return g_Keyboard.get();
}

void KeyboardDelegate::SetEnvironment(const KeyboardEnvironment& environment)
{
    g_KeyboardEnvironment = environment;
}

void KeyboardDelegate::Destroy()
{
    // The touch registry was given the address of this member, so it is taken out before the
    // delegate is freed.
    if (g_Keyboard)
        UnregisterTouchView(&g_Keyboard->m_FieldToolbar);
    g_Keyboard.reset();
    g_KeyboardEnvironment = KeyboardEnvironment();
    g_HideInputRequest = false;
    g_HideInputChanged = false;
}

KeyboardDelegate::KeyboardDelegate()
{
    // A new keyboard starts with an empty text, so a reader whose copy came from a destroyed one
    // must see a new revision.
    ++g_TextRevision;
    m_TextView.frame.height = 0.0f;
    m_TextField.frame.height = 30.0f;
    // Touches on the single-line bar are the editor's, not the game's.
    RegisterTouchView(&m_FieldToolbar, 0);
}

void KeyboardDelegate::StartReorientation()
{
    if (g_Keyboard && g_Keyboard->m_Active)
        g_Keyboard->m_Rotating = true;
}

void KeyboardDelegate::FinishReorientation()
{
    if (!g_Keyboard || !g_Keyboard->m_Active)
        return;
    // The flag is cleared first, so that the layout after the rotation may change the editor's
    // visibility again. Dropping and regaining focus takes the system keyboard down and brings it
    // up anew.
    g_Keyboard->m_Rotating = false;
    g_Keyboard->Resign();
    g_Keyboard->Become();
}

void KeyboardDelegate::Show(const KeyboardShowParam& param)
{
    // The old editor must be hidden before m_Multiline changes, because InputView and EditView
    // choose the editor by that flag.
    if (m_Active)
        Hide();
    ++g_TextRevision;
    m_InitialText = param.text ? param.text : "";
    m_Multiline = param.multiline;
    m_KeyboardType = param.keyboardType;
    m_HasEditor = true;
    KeyboardEditor& editor = InputView();
    if (!m_Multiline)
        editor.placeholder = param.placeholder ? param.placeholder : "";
    editor.text = m_InitialText;
    editor.keyboardType = param.keyboardType;
    editor.autocorrectionType = param.autocorrectionType;
    editor.secure = param.secure;
    editor.keyboardAppearance = param.keyboardAppearance;
    // Reads m_KeyboardType, so the type has to be stored before this call.
    ShouldHideInput(g_HideInputRequest);
    // Cleared only here, since the Hide above leaves m_Done true.
    m_Done = false;
    m_Canceled = false;
    m_Active = true;
    // The one who shows the keyboard gives it its text.
    NoteWholeText();
    // With the known flag just cleared, this counts the non-ASCII bytes anew instead of keeping
    // the previous text's count.
    MarkTaken();
    // The task looks the instance up when it runs instead of holding this one. If the keyboard was
    // destroyed meanwhile, Instance makes a fresh one without an editor and ShowUI returns at
    // once.
    if (g_KeyboardEnvironment.runLoop)
        g_KeyboardEnvironment.runLoop->PerformOnNextPass([] { KeyboardDelegate::Instance().ShowUI(); });
    else
        ShowUI();
}

void KeyboardDelegate::ShowUI()
{
    if (!m_HasEditor)
        return;
    EditView().inMainView = true;
    Become();
}

void KeyboardDelegate::Become()
{
    InputView().firstResponder = true;
    if (g_KeyboardEnvironment.keyboardUp)
        g_KeyboardEnvironment.keyboardUp();
}

void KeyboardDelegate::Resign()
{
    // Remembered before the flag falls, so that an editor without focus does not send the system
    // keyboard down.
    const bool was = InputView().firstResponder;
    InputView().firstResponder = false;
    // The system keyboard leaves and sends its will-hide notification.
    if (was && g_KeyboardEnvironment.keyboardDown)
        g_KeyboardEnvironment.keyboardDown();
}

void KeyboardDelegate::Hide()
{
    ++g_TextRevision;
    KeyboardWillHide();
    if (m_HasEditor)
    {
        Resign();
        EditView().inMainView = false;
    }
    m_Done = true;
}

bool KeyboardDelegate::TextFieldShouldReturn()
{
    Hide();
    return true;
}

void KeyboardDelegate::TextInputDone()
{
    Hide();
}

void KeyboardDelegate::TextInputCancel()
{
    ++g_TextRevision;
    // From here TextNow answers the text of the show instead of the editor's. That switch is no
    // edit with a range, so the whole text is noted as changed. Hide then sets m_Done too: a
    // cancelled keyboard is also done.
    m_Canceled = true;
    NoteWholeText();
    Hide();
}

void KeyboardDelegate::InsertText(const std::string& text)
{
    // Text that arrives while the editor lacks focus is dropped.
    if (m_HasEditor && InputView().firstResponder)
    {
        ++g_TextRevision;
        NoteEdit(InputView().text.size(), 0, text.data(), text.size());
        InputView().text += text;
    }
}

void KeyboardDelegate::KeyboardWillHide()
{
    m_Area = KeyboardRect();
    if (m_HasEditor)
        EditView().hidden = true;
    // When Hide calls this for a focused editor, the focus is still there and m_Active stays true;
    // the will-hide notification that follows Resign finds it gone and clears the flag.
    m_Active = IsInputViewStillEditing();
}

void KeyboardDelegate::KeyboardDidShow(const KeyboardRect* endFrame)
{
    // A null frame changes nothing here, whereas KeyboardDidChangeFrame goes on with a zero
    // rectangle.
    if (!endFrame || !m_HasEditor)
        return;
    PositionInput(*endFrame, endFrame->x, endFrame->y);
    m_Active = true;
}

void KeyboardDelegate::KeyboardDidChangeFrame(const KeyboardRect* endFrame)
{
    m_Active = true;
    const KeyboardRect r = endFrame ? *endFrame : KeyboardRect();
    // A top edge at or below the view's bottom means the keyboard is out of sight. Without a
    // height function the height reads as 0, so a frame with y of 0 or more counts as gone.
    if (r.y >= EnvironmentValue(g_KeyboardEnvironment.mainViewHeight))
    {
        // The keyboard left the screen.
        m_Active = IsInputViewStillEditing();
        if (m_HasEditor)
            EditView().hidden = true;
        return;
    }
    if (m_HasEditor)
        PositionInput(r, r.x, r.y);
}

void KeyboardDelegate::PositionInput(const KeyboardRect& keyboard, float x, float y)
{
    if (m_Multiline)
    {
        // The text view's bottom edge rests on the keyboard's top: at y 400 on a screen of 326 DPI
        // it gets y 325 and height 75.
        const float h = EnvironmentValue(g_KeyboardEnvironment.deviceDPI) > 300.0f ? 75.0f : 100.0f;
        m_TextView.frame.x = 0.0f;
        m_TextView.frame.y = y - h;
        m_TextView.frame.width = keyboard.width;
        m_TextView.frame.height = h;
    }
    else
    {
        // The bar is raised by the whole points of the status bar as well as its own height:
        // keyboard top 400 and status bar 20 give y 332. At a keyboard width of 375 the text field
        // is 221 wide.
        const float s = std::trunc(EnvironmentValue(g_KeyboardEnvironment.statusBarHeight));
        m_FieldToolbar.frame.x = 0.0f;
        m_FieldToolbar.frame.y = y - 48.0f - s;
        m_FieldToolbar.frame.width = keyboard.width;
        m_FieldToolbar.frame.height = 48.0f;
        m_TextField.frame.width = keyboard.width - 54.0f - 100.0f;
    }
    m_Area.x = x;
    m_Area.y = y;
    m_Area.width = keyboard.width;
    m_Area.height = keyboard.height;
    UpdateInputHidden();
}

void KeyboardDelegate::UpdateInputHidden()
{
    if (g_HideInputChanged)
    {
        ShouldHideInput(g_HideInputRequest);
        g_HideInputChanged = false;
    }
    m_TextField.returnKeyType = m_InputHidden ? kReturnKeyDone : kReturnKeyDefault;
    // While the interface rotates the editor keeps its visibility; the hidden state and return key
    // above are already up to date.
    if (m_Rotating || !m_HasEditor)
        return;
    if (m_Multiline)
        m_ViewToolbarHidden = m_InputHidden;
    EditView().hidden = m_InputHidden;
}

void KeyboardDelegate::ShouldHideInput(bool hide)
{
    // The number pad, phone pad and name-phone pad always keep their editor in sight.
    const int t = m_KeyboardType;
    // A hide request for type 4, for example, leaves m_InputHidden false.
    m_InputHidden = hide && (t == 0 || t == 1 || t == 2 || t == 3 || t == 7);
}

KeyboardRect KeyboardDelegate::QueryArea() const
{
    if (!m_HasEditor || EditView().hidden)
        return m_Area;
    return RectUnion(m_Area, EditView().frame);
}

std::string KeyboardDelegate::GetText() const
{
    if (m_Canceled)
        return m_InitialText;
    return m_Multiline ? m_TextView.text : m_TextField.text;
}

void KeyboardDelegate::CopyText(std::string* text) const
{
    text->assign(TextNow());
}

const std::string& KeyboardDelegate::TextNow() const
{
    return m_Canceled ? m_InitialText : m_Multiline ? m_TextView.text : m_TextField.text;
}

uint64_t KeyboardDelegate::TextRevision()
{
    return g_TextRevision;
}

void KeyboardDelegate::SetText(const char* text)
{
    // The pointer must not be null here; NorvoKeyboard_SetText turns null into an empty text
    // before it calls.
    ++g_TextRevision;
    NoteWholeText();
    InputView().text.assign(text);
}

void KeyboardDelegate::SetText(const std::string& text)
{
    ++g_TextRevision;
    NoteWholeText();
    InputView().text = text;
}

void KeyboardDelegate::ReplaceTextFrom(size_t from, const char* tail, size_t length)
{
    ++g_TextRevision;
    std::string& text = InputView().text;
    // An offset past the end is cut back to the size, so the tail is then simply appended.
    from = std::min(from, text.size());
    // Must run before the resize, because NoteEdit reads the bytes about to be removed.
    NoteEdit(from, text.size() - from, tail, length);
    text.resize(from);
    text.append(tail, length);
}

// Edits of the editor's text while the answered text is the initial one change nothing a reader sees, but a later
// show or cancel reads anew anyway: they are noted as they come.
void KeyboardDelegate::NoteEdit(size_t from, size_t removed, const char* bytes, size_t length)
{
    if (!m_Taken.known || m_Canceled)
    {
        m_Taken.known = false;
        return;
    }
    const std::string& text = InputView().text;
    // The smallest edit offset since the last take wins, since only the bytes before it are sure
    // to be unchanged.
    m_Taken.keptStart = std::min(m_Taken.keptStart, from);
    m_Taken.keptEnd = std::min(m_Taken.keptEnd, text.size() - from - removed);
    // Adjusting the count by the bytes that leave and arrive avoids scanning the whole text on
    // each edit. The removed bytes were counted earlier, so the unsigned subtraction does not
    // wrap.
    m_Taken.nonAscii = m_Taken.nonAscii - NonAsciiBytes(text.data() + from, removed) + NonAsciiBytes(bytes, length);
}

void KeyboardDelegate::NoteWholeText()
{
    m_Taken.known = false;
}

void KeyboardDelegate::MarkTaken()
{
    const std::string& text = TextNow();
    // A known count has been kept current by NoteEdit, so only an unknown one costs a full scan.
    if (!m_Taken.known)
        m_Taken.nonAscii = NonAsciiBytes(text.data(), text.size());
    m_Taken.known = true;
    m_Taken.length = text.size();
    m_Taken.keptStart = text.size();
    m_Taken.keptEnd = 0;
    m_Taken.asciiThen = m_Taken.nonAscii == 0;
}

bool KeyboardDelegate::ChangePending() const
{
    // The size check catches text added at the end, which leaves keptStart at the taken length:
    // "abc" grown to "abcd" has keptStart 3 and length 3, but size 4.
    return !m_Taken.known || m_Taken.keptStart < m_Taken.length || TextNow().size() != m_Taken.length;
}

bool KeyboardDelegate::TakeTextChange(size_t* from, size_t* removed, size_t* inserted, bool* ascii)
{
    const bool known = m_Taken.known;
    // The outputs are written only for a known change. After "abc" was taken and "de" typed, the
    // answer is from 3, removed 0, inserted 2.
    if (known)
    {
        const size_t now = TextNow().size();
        *from = m_Taken.keptStart;
        *removed = m_Taken.length - m_Taken.keptEnd - m_Taken.keptStart;
        *inserted = now - m_Taken.keptEnd - m_Taken.keptStart;
        *ascii = m_Taken.asciiThen && m_Taken.nonAscii == 0;
    }
    // Resets the notes, so it has to follow the reading of the change above.
    MarkTaken();
    return known;
}

bool KeyboardDelegate::ReplaceTakenText(size_t from, size_t removed, const char* bytes, size_t length)
{
    std::string& text = InputView().text;
    // Replacing everything needs no agreement on offsets, so it works with a change pending or
    // non-ASCII text. A cancelled keyboard refuses, since its answered text is no longer the
    // editor's.
    if (from == 0 && removed >= text.size() && !m_Canceled)
    {
        SetText(std::string(bytes, length));
        MarkTaken();
        return true;
    }
    // The check of from comes before the subtraction, which would wrap for an offset past the end.
    // With "abcd", from 1, removed 2 and the bytes "X" the text becomes "aXd".
    if (m_Canceled || ChangePending() || m_Taken.nonAscii != 0 || from > text.size() || removed > text.size() - from)
        return false;
    ++g_TextRevision;
    text.replace(from, removed, bytes, length);
    // The old text was pure ASCII, so the new bytes alone make up the count, and MarkTaken keeps
    // it without a scan.
    m_Taken.nonAscii = NonAsciiBytes(bytes, length);
    MarkTaken();
    return true;
}

bool KeyboardDelegate::IsInputViewStillEditing() const
{
    return m_HasEditor && InputView().firstResponder;
}

void NorvoKeyboard_Show(unsigned keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                        const char* text, const char* placeholder)
{
    // The engine's keyboard types are the platform's numbers.
    static const int kKeyboardTypes[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    KeyboardShowParam param;
    param.text = text;
    param.placeholder = placeholder;
    // A type above 7 falls back to 0, which also keeps the index inside the table.
    param.keyboardType = kKeyboardTypes[keyboardType < 8 ? keyboardType : 0];
    param.autocorrectionType = autocorrection ? 0 : 1;
    param.keyboardAppearance = alert ? 1 : 0;
    param.multiline = multiline;
    param.secure = secure;
    KeyboardDelegate::Instance().Show(param);
}

void NorvoKeyboard_Hide()
{
    // Hiding does not create a keyboard when there is none; the text functions below do, through
    // Instance.
    if (KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfAny())
        keyboard->Hide();
}

void NorvoKeyboard_SetText(const char* text)
{
    KeyboardDelegate::Instance().SetText(text ? text : "");
}

void NorvoKeyboard_GetText(std::string* text)
{
    if (text)
        KeyboardDelegate::Instance().CopyText(text);
}

const std::string* NorvoKeyboard_PeekText()
{
    // Instance creates the delegate if needed, so the pointer is never null; it must not be kept
    // past Destroy.
    return &KeyboardDelegate::Instance().TextNow();
}

uint64_t NorvoKeyboard_TextRevision()
{
    return KeyboardDelegate::TextRevision();
}

void NorvoKeyboard_ReplaceTextFrom(size_t from, const char* tail, size_t length)
{
    KeyboardDelegate::Instance().ReplaceTextFrom(from, tail, length);
}

bool NorvoKeyboard_TakeTextChange(size_t* from, size_t* removed, size_t* inserted, bool* ascii)
{
    return KeyboardDelegate::Instance().TakeTextChange(from, removed, inserted, ascii);
}

bool NorvoKeyboard_ReplaceTakenText(size_t from, size_t removed, const char* bytes, size_t length)
{
    return KeyboardDelegate::Instance().ReplaceTakenText(from, removed, bytes, length);
}

bool NorvoKeyboard_IsActive()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfAny();
    return keyboard && keyboard->Active();
}

bool NorvoKeyboard_IsDone()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfAny();
    return keyboard && keyboard->Done();
}

bool NorvoKeyboard_WasCanceled()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfAny();
    return keyboard && keyboard->Canceled();
}

void NorvoKeyboard_SetInputHidden(bool hidden)
{
    // The request is stored even without a keyboard. An active one applies it at once; otherwise
    // it waits for the next Show or layout.
    g_HideInputRequest = hidden;
    g_HideInputChanged = true;
    KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfAny();
    if (keyboard && keyboard->Active())
        keyboard->UpdateInputHidden();
}

bool NorvoKeyboard_IsInputHidden()
{
    return g_HideInputRequest;
}

void NorvoKeyboard_GetArea(float* x, float* y, float* width, float* height)
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfAny();
    // Without a keyboard the area is all zeros, and so are the results.
    const KeyboardRect a = keyboard ? keyboard->QueryArea() : KeyboardRect();
    const float bw = EnvironmentValue(g_KeyboardEnvironment.mainViewWidth);
    const float bh = EnvironmentValue(g_KeyboardEnvironment.mainViewHeight);
    const int tw = g_KeyboardEnvironment.renderingWidth ? g_KeyboardEnvironment.renderingWidth() : 0;
    const int th = g_KeyboardEnvironment.renderingHeight ? g_KeyboardEnvironment.renderingHeight() : 0;
    // A main view without size gives 0 rather than a division by zero.
    const float sx = bw > 0.0f ? static_cast<float>(tw) / bw : 0.0f;
    // Converts points to rendering pixels: a view 800 points high rendered at 1600 gives a scale
    // of 2, so an area at y 500, 300 high, is answered as 1000 and 600.
    const float sy = bh > 0.0f ? static_cast<float>(th) / bh : 0.0f;
    if (x)
        *x = 0.0f;
    if (y)
        *y = a.y * sy;
    if (width)
        *width = a.width * sx;
    if (height)
        *height = a.height * sy;
}
