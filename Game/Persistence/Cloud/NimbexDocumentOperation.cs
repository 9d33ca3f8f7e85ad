namespace Persistence.Cloud
{
    // One asynchronous document call: the caller polls it until finished is set; result, success and
    // error are final from then on.
    public class NimbexDocumentOperation
    {
        public object result;
        public float progress;
        public bool success;
        public bool finished;
        public NimbexDocumentError? error;
    }
}
