#pragma once
// Look-ups shared by the writers of the built-in resources file's rows.
#include <vector>

class Object;
class Shader;

// The shader among `objects` written for the built-in row of that name; null when there is none.
Shader* FindWrittenShader(const std::vector<Object*>& objects, const char* resourceName);
// The local id of the built-in table's row (class, name); 0 when the table has no such row.
int BuiltinRowFileID(int classID, const char* name);
// The instance id of the object among `objects` of that class and object name; 0 when there is none.
int FindWrittenObjectID(const std::vector<Object*>& objects, int classID, const char* objectName);
