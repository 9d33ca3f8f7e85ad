// The managed classes and methods the engine looks up when it loads its assemblies, declared without
// behaviour so that start-up reports nothing missing. Built into the engine assembly beside the engine
// API until the API has its own of each.
using System;

namespace NorvoEngine
{
    public sealed class TextGenerator { }

    public struct SkeletonBone { }
    public struct HumanBone { }
    public struct UIVertex { }
    public struct UICharInfo { }
    public struct UILineInfo { }

    public sealed partial class StackTraceUtility
    {
        internal static string ExtractStackTrace() { return ""; }
    }
}
