#pragma once
// The shell's on-screen keyboard as the keyboard bindings reach it: one keyboard on screen, whose text
// and done, cancelled and active states every managed keyboard object reads. Filled by the
// application's assembly point (InstallApplicationShell) with the shell's keyboard natives; a null
// slot does nothing and answers false, "" or a zero area. Main thread only; written while no frame runs.
#include <cstddef>
#include <cstdint>
#include <string>

struct KeyboardBindingServices
{
    // Keyboard types 0 to 7; the texts are UTF-8 and may be null.
    void (*show)(unsigned keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                 const char* placeholder) = nullptr;
    void (*hide)() = nullptr;
    void (*setText)(const char* text) = nullptr;
    void (*getText)(std::string* text) = nullptr;
    // The text getText would copy, valid until the next write; a number that changes on every write of it; and
    // a write that keeps the text's first `from` bytes and replaces the rest. Optional: without them every read
    // and write copies the whole text.
    const std::string* (*peekText)() = nullptr;
    uint64_t (*textRevision)() = nullptr;
    void (*replaceTextFrom)(size_t from, const char* tail, size_t length) = nullptr;
    // For the one reader that mirrors the text (a text field), optional too: the change since the text was last
    // taken (the `removed` bytes at `from` then, the `inserted` bytes at `from` now; `ascii` when bytes are
    // characters), false when only a read of the whole text tells; and the reader's own edit of the text it took,
    // false, writing nothing, when the text changed since or is not plain ASCII (`from` 0 with `removed` past the
    // end writes the whole text). Both leave the text as it is then taken.
    bool (*takeTextChange)(size_t* from, size_t* removed, size_t* inserted, bool* ascii) = nullptr;
    bool (*replaceTakenText)(size_t from, size_t removed, const char* bytes, size_t length) = nullptr;
    bool (*isActive)() = nullptr;
    bool (*isDone)() = nullptr;
    bool (*wasCanceled)() = nullptr;
    void (*setInputHidden)(bool hidden) = nullptr;
    bool (*isInputHidden)() = nullptr;
    // Rendering pixels, y from the top.
    void (*getArea)(float* x, float* y, float* width, float* height) = nullptr;
};

KeyboardBindingServices& GetKeyboardBindingServices();
