// Support classes native code calls in the engine assembly, as the test fixtures and the sample data
// need them until the engine API has its own.
using System;

namespace NorvoEngine
{
    // Marks the methods that legacy networking may call remotely.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class RPC : Attribute { }
}
