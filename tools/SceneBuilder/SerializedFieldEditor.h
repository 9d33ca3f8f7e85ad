#pragma once
// Sets fields of an object by name through its own transfer: the object is written, the field found in
// the written bytes through an index of the object's type tree (SerializedFieldIndex.h, made once per
// editor), the bytes changed, and the object read back. So a field is set exactly as a file would set
// it, whatever its class. A number in a path names an array element ("definitions.2.name"); an array
// indexed past its end grows with zero elements (empty texts and arrays, numbers 0). A list of
// references is replaced whole.
#include <memory>
#include <string>
#include <vector>

class Object;
class TypeTree;
class SerializedFieldIndex;
class SerializedFieldListener;
struct FieldSpan;

class SerializedFieldEditor
{
  public:
    explicit SerializedFieldEditor(Object& object);
    // Edits bytes already written, laid out by tree (which must outlive the editor), for a class named
    // className; Apply then reads nothing back, GetBytes gives the result.
    SerializedFieldEditor(const TypeTree& tree, std::vector<unsigned char> bytes, std::string className);
    ~SerializedFieldEditor();
    SerializedFieldEditor(const SerializedFieldEditor&) = delete;
    SerializedFieldEditor& operator=(const SerializedFieldEditor&) = delete;

    // values: one per basic part of the field, in transfer order (a vector's x y z). False with the
    // reason in error.
    bool SetNumbers(const std::string& path, const std::vector<std::string>& values, std::string& error);
    bool SetString(const std::string& path, const std::string& value, std::string& error);
    // Targets by instance id (0 for none): exactly one for a reference field, any number for a list of
    // references, which then holds them in order.
    bool SetReferences(const std::string& path, const std::vector<int>& instanceIDs, std::string& error);
    // Reads the edited bytes back into the object.
    void Apply();
    const std::vector<unsigned char>& GetBytes() const { return m_Bytes; }

    // Told of every editor made over an object and of what it sets (the field-setting benchmark records
    // the game's content through it, the old-walk data tool sets the same fields its own way); null, the
    // default, for none. Set it before making editors, on the thread that makes them.
    static void SetListener(SerializedFieldListener* listener);

  private:
    bool FindField(const std::string& path, FieldSpan& span, std::string& error);
    bool GrowArrays(const std::string& path, std::string& error);
    // The span's bytes become replacement; the index follows.
    void Replace(const FieldSpan& span, const std::vector<unsigned char>& replacement);

    Object* m_Object;
    std::string m_ClassName;
    std::unique_ptr<TypeTree> m_OwnTree;
    const TypeTree* m_Tree;
    std::vector<unsigned char> m_Bytes;
    std::unique_ptr<SerializedFieldIndex> m_Index;
};

class SerializedFieldListener
{
  public:
    virtual ~SerializedFieldListener() = default;
    // The editor's object as written, and its type tree; both change or go once the editor goes.
    virtual void Opened(const SerializedFieldEditor* editor, const TypeTree& tree,
                        const std::vector<unsigned char>& bytes, const std::string& className) = 0;
    virtual void SetNumbers(const SerializedFieldEditor* editor, const std::string& path,
                            const std::vector<std::string>& values) = 0;
    virtual void SetString(const SerializedFieldEditor* editor, const std::string& path, const std::string& value) = 0;
    virtual void SetReferences(const SerializedFieldEditor* editor, const std::string& path,
                               const std::vector<int>& instanceIDs) = 0;
    // The edited bytes, about to be read back into the object: the listener may put others in their place.
    virtual void Applying(const SerializedFieldEditor* editor, std::vector<unsigned char>& bytes) = 0;
};
