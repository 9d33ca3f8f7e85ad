#pragma once
// Sets fields of an object by name through its own transfer: the object is written, the field found in
// the written bytes by walking the object's type tree, the bytes changed, and the object read back. So a
// field is set exactly as a file would set it, whatever its class. A number in a path names an array
// element ("definitions.2.name"); an array indexed past its end grows with zero elements (empty texts
// and arrays, numbers 0). A list of references is replaced whole.
#include <string>
#include <vector>

class Object;

class SerializedFieldEditor
{
  public:
    explicit SerializedFieldEditor(Object& object);

    // values: one per basic part of the field, in transfer order (a vector's x y z). False with the
    // reason in error.
    bool SetNumbers(const std::string& path, const std::vector<std::string>& values, std::string& error);
    bool SetString(const std::string& path, const std::string& value, std::string& error);
    // Targets by instance id (0 for none): exactly one for a reference field, any number for a list of
    // references, which then holds them in order.
    bool SetReferences(const std::string& path, const std::vector<int>& instanceIDs, std::string& error);
    // Reads the edited bytes back into the object.
    void Apply();

  private:
    Object& m_Object;
    std::vector<unsigned char> m_Bytes;
};
