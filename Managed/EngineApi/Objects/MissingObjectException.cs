// A script reached an engine object that has been destroyed.
using System;
using System.Runtime.Serialization;

namespace NorvoEngine
{
    [Serializable]
    public class MissingObjectException : SystemException
    {
        // E_POINTER: what scripts see as the result code of every engine misuse exception.
        const int kResult = unchecked((int)0x80004003);

        public MissingObjectException() : base(NorvoException.kDefaultMessage) { HResult = kResult; }
        public MissingObjectException(string message) : base(message) { HResult = kResult; }
        public MissingObjectException(string message, Exception innerException) : base(message, innerException) { HResult = kResult; }
        protected MissingObjectException(SerializationInfo info, StreamingContext context) : base(info, context) { }
    }
}
