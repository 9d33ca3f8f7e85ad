using System;
using System.Collections.Generic;
using System.Runtime.Serialization;

namespace NorvoEngine.Serialization
{
    // Lets the binary formatter store generic lists and dictionaries through the surrogates below.
    public class NorvoSurrogateSelector : ISurrogateSelector
    {
        public ISerializationSurrogate GetSurrogate(Type type, StreamingContext context, out ISurrogateSelector selector)
        {
            if (type.IsGenericType)
            {
                Type definition = type.GetGenericTypeDefinition();
                if (definition == typeof(List<>))
                {
                    selector = this;
                    return ListSerializationSurrogate.Default;
                }
                if (definition == typeof(Dictionary<, >))
                {
                    selector = this;
                    Type surrogate = typeof(DictionarySerializationSurrogate<, >).MakeGenericType(type.GetGenericArguments());
                    return (ISerializationSurrogate)Activator.CreateInstance(surrogate);
                }
            }
            selector = null;
            return null;
        }

        public void ChainSelector(ISurrogateSelector selector) { throw new NotImplementedException(); }

        public ISurrogateSelector GetNextSelector() { throw new NotImplementedException(); }
    }
}
