// What a downloaded clip holds, in the sound kit's numbering; UNKNOWN takes it from the URL.
namespace NorvoEngine
{
    public enum AudioType
    {
        UNKNOWN = 0,
        IT = 10,
        MOD = 12,
        MPEG = 13,
        OGGVORBIS = 14,
        S3M = 17,
        WAV = 20,
        XM = 21,
    }
}
