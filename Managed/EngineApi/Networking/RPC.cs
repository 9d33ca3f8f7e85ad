// Marks a script method that other peers may call through a network view.
using System;

namespace NorvoEngine
{
    [AttributeUsage(AttributeTargets.Method, AllowMultiple = true)]
    public sealed class RPC : Attribute
    {
    }
}
