// Engine-level misuse reported to scripts; the native scripting layer raises it by name.
using System;
using System.Runtime.Serialization;

namespace NorvoEngine
{
    [Serializable]
    public class NorvoException : SystemException
    {
        // The message of every engine exception made without one.
        internal const string kDefaultMessage = "An engine operation failed.";
        // E_POINTER: what scripts see as the result code of every engine misuse exception.
        const int kResult = unchecked((int)0x80004003);

        public NorvoException() : base(kDefaultMessage) { HResult = kResult; }
        public NorvoException(string message) : base(message) { HResult = kResult; }
        public NorvoException(string message, Exception innerException) : base(message, innerException) { HResult = kResult; }
        protected NorvoException(SerializationInfo info, StreamingContext context) : base(info, context) { }
    }
}
