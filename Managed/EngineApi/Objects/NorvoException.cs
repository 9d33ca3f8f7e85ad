// Engine-level misuse reported to scripts with a fixed message.
using System;

namespace NorvoEngine
{
    public class NorvoException : Exception
    {
        public NorvoException() { }
        public NorvoException(string message) : base(message) { }
    }
}
