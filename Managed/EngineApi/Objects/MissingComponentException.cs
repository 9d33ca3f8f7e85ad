// A script asked a game object for a component it does not have.
using System;
using System.Runtime.Serialization;

namespace NorvoEngine
{
    [Serializable]
    public class MissingComponentException : SystemException
    {
        // E_POINTER: what scripts see as the result code of every engine misuse exception.
        const int kResult = unchecked((int)0x80004003);

        public MissingComponentException() : base(NorvoException.kDefaultMessage) { HResult = kResult; }
        public MissingComponentException(string message) : base(message) { HResult = kResult; }
        public MissingComponentException(string message, Exception innerException) : base(message, innerException) { HResult = kResult; }
        protected MissingComponentException(SerializationInfo info, StreamingContext context) : base(info, context) { }
    }
}
