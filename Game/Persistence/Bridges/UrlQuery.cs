using System.Collections;
using NorvoEngine;

namespace Persistence.Bridges
{
    // A URL split into its path and its unescaped query parameters.
    public class UrlQuery
    {
        public string path;
        public Hashtable parameters = new Hashtable();

        public UrlQuery(string url)
        {
            url = url ?? "";
            int query = url.IndexOf(LumaroConstants.QuerySeparator);
            path = query < 0 ? url : url.Substring(0, query);
            if (query < 0)
                return;
            foreach (string pair in url.Substring(query + 1).Split(LumaroConstants.PairSeparator))
            {
                int separator = pair.IndexOf(LumaroConstants.KeyValueSeparator);
                if (separator < 0)
                    continue;
                parameters[pair.Substring(0, separator)] = WWW.UnEscapeURL(pair.Substring(separator + 1));
            }
        }
    }
}
