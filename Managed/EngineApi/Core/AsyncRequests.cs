// Requests the engine makes for asynchronous loads, without constructor: it fills the operation and
// the fields behind it.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    // A bundle read from bytes in the background.
    public sealed class AssetBundleCreateRequest : AsyncOperation
    {
        // Null until done, and when the bytes held no bundle.
        public extern AssetBundle assetBundle { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Takes effect only before the bundle is made.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void DisableCompatibilityChecks();
    }

    // An asset of a loaded bundle.
    public sealed class AssetBundleRequest : AsyncOperation
    {
        internal AssetBundle m_AssetBundle;
        internal string m_Path;
        internal Type m_Type;

        public Object asset { get { return m_AssetBundle.Load(m_Path, m_Type); } }
    }

    // An asset of the resources container.
    public sealed class ResourceRequest : AsyncOperation
    {
        internal string m_Path;
        internal Type m_Type;

        public Object asset { get { return Resources.Load(m_Path, m_Type); } }
    }
}
