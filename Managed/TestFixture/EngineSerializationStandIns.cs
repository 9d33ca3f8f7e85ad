// Stand-ins for the engine's serialization attributes and a few asset classes. They live
// in the script assembly so the engine stand-in keeps lacking them; the sample's engine assembly
// carries them too until the engine API has its own.
using System;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [AttributeUsage(AttributeTargets.Field)]
    public sealed class SerializeField : Attribute { }

    [AttributeUsage(AttributeTargets.Class)]
    public sealed class SerializePrivateVariables : Attribute { }

    public partial class Font : Object { }
}
