#pragma once
// The field sets of the scene builder's editors, recorded as they are made so that another editor (the
// index's or the old walk's, OldFieldWalk.h) can play them again. The field-setting benchmark times the two
// on them; the old-walk data tool builds the game's data with the old walk through them.
//
//   class Mine : public FieldSetRecorder { ... Opened: Open(editor, ...); Applying: Close(editor) ... };
//   PlayFieldSets(oldEditor, session.steps, &answers);
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Objects/Serialize/TypeTree.h"
#include "tools/SceneBuilder/SerializedFieldEditor.h"

struct FieldSetStep
{
    enum Kind
    {
        kNumbers,
        kString,
        kReferences
    } kind;
    std::string path;
    std::vector<std::string> values; // the text alone for kString
    std::vector<int> targets;
};

// One editor's object as first written and what was set in it.
struct FieldSetSession
{
    std::string className;
    TypeTree tree;
    std::vector<unsigned char> bytes;
    std::vector<FieldSetStep> steps;
};

// Records the sets of every editor between Open and Close; owns the sessions it records.
class FieldSetRecorder : public SerializedFieldListener
{
  public:
    void SetNumbers(const SerializedFieldEditor* editor, const std::string& path,
                    const std::vector<std::string>& values) override
    {
        Add(editor, FieldSetStep{FieldSetStep::kNumbers, path, values, {}});
    }
    void SetString(const SerializedFieldEditor* editor, const std::string& path, const std::string& value) override
    {
        Add(editor, FieldSetStep{FieldSetStep::kString, path, {value}, {}});
    }
    void SetReferences(const SerializedFieldEditor* editor, const std::string& path,
                       const std::vector<int>& instanceIDs) override
    {
        Add(editor, FieldSetStep{FieldSetStep::kReferences, path, {}, instanceIDs});
    }

  protected:
    // An editor that went without Apply may have left its session under the same address: a new one replaces it.
    FieldSetSession& Open(const SerializedFieldEditor* editor, const TypeTree& tree,
                          const std::vector<unsigned char>& bytes, const std::string& className)
    {
        std::unique_ptr<FieldSetSession>& session = m_Open[editor];
        session.reset(new FieldSetSession{className, tree, bytes, {}});
        return *session;
    }
    // The editor's session, no longer recorded; null when none is open.
    std::unique_ptr<FieldSetSession> Close(const SerializedFieldEditor* editor)
    {
        auto open = m_Open.find(editor);
        if (open == m_Open.end())
            return nullptr;
        std::unique_ptr<FieldSetSession> session = std::move(open->second);
        m_Open.erase(open);
        return session;
    }

  private:
    void Add(const SerializedFieldEditor* editor, FieldSetStep step)
    {
        auto open = m_Open.find(editor);
        if (open != m_Open.end())
            open->second->steps.push_back(std::move(step));
    }
    std::map<const SerializedFieldEditor*, std::unique_ptr<FieldSetSession>> m_Open;
};

// Plays the steps on editor in order; answers (when given) gets each answer, "1 " or "0 ", then the
// reason and a line end.
template <class Editor> void PlayFieldSets(Editor& editor, const std::vector<FieldSetStep>& steps, std::string* answers)
{
    std::string error;
    for (const FieldSetStep& step : steps)
    {
        error.clear();
        bool done = false;
        if (step.kind == FieldSetStep::kNumbers)
            done = editor.SetNumbers(step.path, step.values, error);
        else if (step.kind == FieldSetStep::kString)
            done = editor.SetString(step.path, step.values.front(), error);
        else
            done = editor.SetReferences(step.path, step.targets, error);
        if (answers)
            *answers += (done ? "1 " : "0 ") + error + "\n";
    }
}
