#pragma once
// The on-screen keyboard's controller: one long-lived KeyboardDelegate shows the system keyboard with
// a visible editor placed just above it (a text view for several lines, a toolbar holding a text field
// for one), tracks the keyboard's frame, answers the text and tells whether input is still active,
// finished or cancelled. The engine drives it through the keyboard natives below; the system
// keyboard (SystemKeyboard) answers through the notification handlers. Main thread only; the views
// appear on the run loop's next pass after a show.
#include <cstddef>
#include <cstdint>
#include <string>

class RunLoop;

struct KeyboardRect
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f; // points of the main view
};

// One of the editors: the text view or the text field, with what the platform's editor holds.
struct KeyboardEditor
{
    std::string text;
    std::string placeholder;
    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    int returnKeyType = 0;
    bool secure = false;
    bool hidden = true;
    bool firstResponder = false;
    bool inMainView = false;
    KeyboardRect frame;
};

struct KeyboardShowParam
{
    const char* text = nullptr;
    const char* placeholder = "";
    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    bool multiline = false;
    bool secure = false;
};

// What the controller needs of the shell: the main view's size, the status bar, the screen's
// density, the rendering size, and the system keyboard that comes up with a first responder.
struct KeyboardEnvironment
{
    float (*mainViewWidth)() = nullptr;
    float (*mainViewHeight)() = nullptr;
    float (*statusBarHeight)() = nullptr;
    float (*deviceDPI)() = nullptr;
    int (*renderingWidth)() = nullptr;
    int (*renderingHeight)() = nullptr;
    // The system keyboard comes up for an editor that became first responder, and goes away.
    void (*keyboardUp)() = nullptr;
    void (*keyboardDown)() = nullptr;
    RunLoop* runLoop = nullptr; // null: the views appear at once
};

class KeyboardDelegate
{
  public:
    // A second Initialize reports "[KeyboardDelegate Initialize] called after creating keyboard".
    static void Initialize();
    static KeyboardDelegate& Instance();
    static KeyboardDelegate* InstanceIfAny();
    static void StartReorientation();
    static void FinishReorientation();
    // The environment and the single instance dropped; for the engine's reset and tests.
    static void SetEnvironment(const KeyboardEnvironment& environment);
    static void Destroy();

    void Show(const KeyboardShowParam& param);
    void ShowUI();
    void Hide();
    void UpdateInputHidden();
    void PositionInput(const KeyboardRect& keyboard, float x, float y);
    KeyboardRect QueryArea() const;
    std::string GetText() const;
    // GetText into `text`, whose room is kept (a long text is copied, not allocated, on each read).
    void CopyText(std::string* text) const;
    // The text GetText answers, without a copy; valid until the keyboard's text next changes.
    const std::string& TextNow() const;
    // Changes on every write of the text GetText answers (by any keyboard, a new one included).
    static uint64_t TextRevision();
    void SetText(const std::string& text);
    void SetText(const char* text);
    // The first `from` bytes of the text kept, the rest replaced by `tail`'s `length` bytes.
    void ReplaceTextFrom(size_t from, const char* tail, size_t length);
    // The change of the text since it was last taken, for the one reader that mirrors the text (a text field): the
    // `removed` bytes at `from` of the text then were replaced by the `inserted` bytes now at `from`; `ascii` tells
    // that the text was and is plain ASCII, so that bytes are characters. False when the change is not known (the
    // whole text was written, or cancel gave back the text of the show): the reader reads the whole text. Either
    // way the text as it is now counts as taken.
    bool TakeTextChange(size_t* from, size_t* removed, size_t* inserted, bool* ascii);
    // The reader's own edit, on the text it took: the `removed` characters at `from` replaced by `length` bytes.
    // Counts as taken. False, writing nothing, when the text changed since it was taken or is not plain ASCII
    // (the reader counts UTF-16 units, the text holds UTF-8); `from` 0 with `removed` past the end writes the whole
    // text in any case.
    bool ReplaceTakenText(size_t from, size_t removed, const char* bytes, size_t length);
    void ShouldHideInput(bool hide);
    bool IsInputViewStillEditing() const;

    bool Active() const { return m_Active; }
    bool Done() const { return m_Done; }
    bool Canceled() const { return m_Canceled; }

    // Editor and toolbar actions.
    bool TextFieldShouldReturn();
    void TextInputDone();
    void TextInputCancel();
    // Text the player typed into the editor in use.
    void InsertText(const std::string& text);

    // The system keyboard's notifications; a null frame reads as zero.
    void KeyboardDidShow(const KeyboardRect* endFrame);
    void KeyboardWillHide();
    void KeyboardDidChangeFrame(const KeyboardRect* endFrame);

    const KeyboardEditor& TextView() const { return m_TextView; }
    const KeyboardEditor& TextField() const { return m_TextField; }
    const KeyboardEditor& FieldToolbar() const { return m_FieldToolbar; }
    bool ViewToolbarHidden() const { return m_ViewToolbarHidden; }

  private:
    KeyboardDelegate();
    KeyboardEditor& InputView() { return m_Multiline ? m_TextView : m_TextField; }
    const KeyboardEditor& InputView() const { return m_Multiline ? m_TextView : m_TextField; }
    KeyboardEditor& EditView() { return m_Multiline ? m_TextView : m_FieldToolbar; }
    const KeyboardEditor& EditView() const { return m_Multiline ? m_TextView : m_FieldToolbar; }
    void Resign();
    void Become();
    // What TakeTextChange answers: the bytes kept at the start and at the end since the text was taken.
    void NoteEdit(size_t from, size_t removed, const char* bytes, size_t length);
    void NoteWholeText();
    void MarkTaken();
    bool ChangePending() const;

    KeyboardEditor m_TextView;
    KeyboardEditor m_TextField;
    KeyboardEditor m_FieldToolbar;
    bool m_ViewToolbarHidden = false;
    bool m_HasEditor = false; // a show chose the editors in use
    KeyboardRect m_Area;
    std::string m_InitialText;
    int m_KeyboardType = 0;
    bool m_Multiline = false;
    bool m_Rotating = false;
    bool m_InputHidden = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    struct TakenText
    {
        bool known = false;
        size_t length = 0;    // bytes when taken
        size_t keptStart = 0; // bytes unchanged at the start since
        size_t keptEnd = 0;   // and at the end
        bool asciiThen = false;
        size_t nonAscii = 0; // bytes of 0x80 and above in the text now, while known
    } m_Taken;
};

// The keyboard natives the engine's keyboard object calls. Keyboard types 0 to 7.
void NorvoKeyboard_Show(unsigned keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                        const char* text, const char* placeholder);
void NorvoKeyboard_Hide();
void NorvoKeyboard_SetText(const char* text);
void NorvoKeyboard_GetText(std::string* text);
const std::string* NorvoKeyboard_PeekText();
uint64_t NorvoKeyboard_TextRevision();
void NorvoKeyboard_ReplaceTextFrom(size_t from, const char* tail, size_t length);
bool NorvoKeyboard_TakeTextChange(size_t* from, size_t* removed, size_t* inserted, bool* ascii);
bool NorvoKeyboard_ReplaceTakenText(size_t from, size_t removed, const char* bytes, size_t length);
bool NorvoKeyboard_IsActive();
bool NorvoKeyboard_IsDone();
bool NorvoKeyboard_WasCanceled();
void NorvoKeyboard_SetInputHidden(bool hidden);
bool NorvoKeyboard_IsInputHidden();
// Rendering pixels, y from the top, x always 0.
void NorvoKeyboard_GetArea(float* x, float* y, float* width, float* height);
