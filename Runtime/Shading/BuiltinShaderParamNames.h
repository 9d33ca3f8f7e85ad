#pragma once
// The fixed names of the built-in shader parameters and their lookups. The property-name registry
// builds the lists before its first use and frees them at its cleanup; before that nothing is found.
// Lookups are exact and case-sensitive; the name getters answer the table entry (never an alias)
// and expect an index in range. Main thread.
#include "Runtime/GfxDevices/BuiltinShaderParams.h"

void InitializeBuiltinParamNames();
void CleanupBuiltinParamNames();

bool FindBuiltinVectorParam(const char* name, int* outIndex);
bool FindBuiltinMatrixParam(const char* name, int* outIndex);
bool FindBuiltinTexEnvParam(const char* name, int* outIndex);
bool FindBuiltinInstanceMatrixParam(const char* name, int* outIndex);
bool FindBuiltinInstanceVectorParam(const char* name, int* outIndex);

const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTexEnvParamName(int index);
const char* GetBuiltinInstanceMatrixParamName(int index);

// Fill the program's entry of a per-draw parameter; false (and nothing changes) for other names.
bool SetBuiltinInstanceMatrixParam(BuiltinShaderParamIndices& indices, const char* name, int gpuIndex, int rows,
                                   int columns, int constantBufferID);
bool SetBuiltinInstanceVectorParam(BuiltinShaderParamIndices& indices, const char* name, int gpuIndex, int dimension,
                                   int constantBufferID);
