// The managed classes and methods the engine looks up when it loads its assemblies, declared without
// behaviour so that start-up reports nothing missing. Built into the engine assembly beside the engine
// API until the API has its own of each.
using System;

namespace NorvoEngine
{
}
