// A flare asset: the elements a lens flare or a light draws. Its content is set up in the editor.
namespace NorvoEngine
{
    public sealed class Flare : Object { }
}
