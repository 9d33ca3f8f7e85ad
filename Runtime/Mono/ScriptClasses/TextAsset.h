#pragma once
// A text or raw-bytes asset, and the base of script assets. Main thread, like every asset.
#include <string>

#include "Runtime/Objects/Core/NamedObject.h"

class TextAsset : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(TextAsset, ClassID::kTextAsset, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit TextAsset(MemLabel label) : NamedObject(label) {}
    ~TextAsset() override = default;

    // Unless `keepBytes` is set, a text that is not valid UTF-8 keeps only its bytes up to 126.
    virtual void SetScript(const std::string& text, bool keepBytes);
    virtual void SetScriptText(const std::string& text) { SetScript(text, false); }
    virtual const std::string& GetScriptClassName() const;
    // Stores the text unchanged.
    void SetScriptUnchecked(const std::string& text) { m_Script = text; }

    const std::string& GetScript() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& path) { m_PathName = path; }

  protected:
    std::string m_PathName;
    std::string m_Script;
};
