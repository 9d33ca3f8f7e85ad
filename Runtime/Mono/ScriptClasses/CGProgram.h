#pragma once
// A program text asset kept for old data: a text asset with two names of its own, which nothing sets;
// its declared name is the second. It serializes only the text asset's fields. Main thread.
#include <string>

#include "Runtime/Mono/ScriptClasses/TextAsset.h"

class CGProgram : public TextAsset
{
    NORVO_DECLARE_OBJECT_CLASS(CGProgram, ClassID::kCGProgram, TextAsset)

  public:
    explicit CGProgram(MemLabel label) : TextAsset(label) {}

    const std::string& GetScriptClassName() const override { return m_DeclaredName; }

  private:
    std::string m_ProgramName;
    std::string m_DeclaredName;
};
