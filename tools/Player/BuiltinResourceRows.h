#pragma once
// Look-ups shared by the writers of the built-in resources file's rows.
#include <vector>

#include "Runtime/Player/Resources/BuiltinResourceManager.h"

class Object;
class Shader;

// The built-in table's rows, read from a table filled for the look-up and emptied again when it was not
// filled before: while the file is being written the engine holds no built-in resources, so that a lookup
// of its own (the error shader of a new material) makes its object from source instead of asking the file.
std::vector<BuiltinResourceManager::Resource> ReadBuiltinRows();

// The shader among `objects` written for the built-in row of that name; null when there is none.
Shader* FindWrittenShader(const std::vector<Object*>& objects, const char* resourceName);
// The local id of the built-in table's row (class, name); 0 when the table has no such row.
int BuiltinRowFileID(int classID, const char* name);
// The instance id of the object among `objects` of that class and object name; 0 when there is none.
int FindWrittenObjectID(const std::vector<Object*>& objects, int classID, const char* objectName);
