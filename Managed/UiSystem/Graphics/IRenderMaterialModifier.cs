// Replaces the material a graphic on the same game object draws with; any result, null too, is passed on.
namespace NorvoEngine.UI
{
    public interface IRenderMaterialModifier
    {
        Material ModifyMaterial(Material baseMaterial);
    }
}
