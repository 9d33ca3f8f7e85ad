#pragma once
// Checks an assembly file's bytes before the managed runtime opens them. The runtime trusts the
// metadata it walks (string and blob heap offsets, row numbers, coded references, method bodies) and
// stops the process on the first bad one, so a damaged file must be refused here instead.
//
//   std::string why;
//   if (!CheckAssemblyImage(bytes, size, why))
//       report why, and load nothing
//
// Covers the PE and CLI headers, the metadata streams and every column of every table; it does not
// judge IL code or signature contents beyond their bounds. Pure function, any thread.
#include <cstddef>
#include <cstdint>
#include <string>

// False with a short reason when the image is not one the runtime can walk safely.
bool CheckAssemblyImage(const uint8_t* data, size_t size, std::string& reason);
