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
    bool (*isActive)() = nullptr;
    bool (*isDone)() = nullptr;
    bool (*wasCanceled)() = nullptr;
    void (*setInputHidden)(bool hidden) = nullptr;
    bool (*isInputHidden)() = nullptr;
    // Rendering pixels, y from the top.
    void (*getArea)(float* x, float* y, float* width, float* height) = nullptr;
};

KeyboardBindingServices& GetKeyboardBindingServices();
