namespace NorvoEngine
{
    // Told by the script serializer before an object's fields are written and after they were read.
    public interface ISerializationCallbackReceiver
    {
        void OnBeforeSerialize();
        void OnAfterDeserialize();
    }
}
