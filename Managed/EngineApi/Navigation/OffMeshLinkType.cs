// The kind of an off-mesh link, as the navigation runtime reports it (0 for links placed at run time).
namespace NorvoEngine
{
    public enum OffMeshLinkType
    {
        LinkTypeManual = 0,
        LinkTypeDropDown = 1,
        LinkTypeJumpAcross = 2,
    }
}
