// The base of the input modules, as far as the event data need it: the type of an event system's
// active module.
namespace NorvoEngine.EventSystems
{
    public abstract class InputModuleBase : UIComponentBase
    {
        protected InputModuleBase() { }
    }
}
