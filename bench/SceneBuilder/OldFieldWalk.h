#pragma once
// The scene builder's field setting as it was before its index: every field set walks the object's
// type tree over the written bytes from the start, building each node's dotted path as it passes it.
// Kept as the reference the field-setting benchmark and the index's test measure and check against;
// it edits bytes already written, laid out by tree (which must outlive it).
#include <cstdint>
#include <string>
#include <vector>

class TypeTree;

class OldFieldEditor
{
  public:
    OldFieldEditor(const TypeTree& tree, std::vector<uint8_t> bytes, std::string className);

    bool SetNumbers(const std::string& path, const std::vector<std::string>& values, std::string& error);
    bool SetString(const std::string& path, const std::string& value, std::string& error);
    bool SetReferences(const std::string& path, const std::vector<int>& instanceIDs, std::string& error);
    const std::vector<uint8_t>& GetBytes() const { return m_Bytes; }

  private:
    const TypeTree& m_Tree;
    std::string m_ClassName;
    std::vector<uint8_t> m_Bytes;
};
