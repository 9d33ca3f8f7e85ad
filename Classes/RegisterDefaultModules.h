#pragma once
// The engine modules registered when nothing else registered modules: filled into the class
// registration hooks at the assembly point, run the first time the module table is used while empty.
void RegisterDefaultModules();
