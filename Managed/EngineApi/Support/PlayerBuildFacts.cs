using System;

namespace NorvoEngine
{
    // What is fixed about a player build, whatever is asked: no editor, no script recompilation, and every
    // type and method it holds is one it may use.
    internal sealed class PlayerBuildFacts
    {
        internal bool IsEditorAssembly(string assemblyName) { return false; }
        internal bool IsEditor() { return false; }
        internal bool CanRecompileScripts() { return false; }
        internal bool IsRuntimeType(Type type) { return true; }
        internal bool CanCallAtRuntime(Type type, string methodName) { return true; }
    }
}
