// What an animator state plays: a clip or a blend of clips.
namespace NorvoEngine
{
    public class Motion : Object
    {
    }
}
