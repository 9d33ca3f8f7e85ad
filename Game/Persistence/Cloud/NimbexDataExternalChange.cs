namespace Persistence.Cloud
{
    // One change notification of the key-value store: the platform's reason code and the keys in
    // the order of the message.
    public struct NimbexDataExternalChange
    {
        public int reason;
        public NimbexDataKeyChange[] changes;
    }
}
