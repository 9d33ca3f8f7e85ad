#pragma once
// Checks every assembly of a data folder's "Managed" folder before the managed runtime starts. The
// runtime opens an assembly that another one references by itself, from its search path, without the
// engine's check: one damaged file there stops the process on the first bad metadata it walks.
//
//   if (!CheckAssemblyFolder(managedFolder))
//       do not start the runtime (each refused file was logged)
//
// Main thread, before the runtime starts.
#include <string>

// True when every "*.dll" directly in folder is a plain file (or a link to one) that passes
// CheckAssemblyImage (a missing folder holds none); otherwise false, with one error per refused file
// naming it and why.
bool CheckAssemblyFolder(const std::string& folder);
