// Sits at assembly index 1, which the player never loads.
namespace Game
{
    public class FirstPassScript
    {
    }
}
