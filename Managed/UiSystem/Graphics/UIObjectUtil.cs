// Destroys objects the UI system made for itself (material copies, helper objects).
namespace NorvoEngine.UI
{
    public static class UIObjectUtil
    {
        // While playing a game object leaves its parent first, so the hierarchy no longer shows it during
        // the frame it still lives; the destruction itself waits for the end of the frame.
        public static void DestroyOwned(Object owned)
        {
            if (owned == null)
                return;
            if (!Application.isPlaying)
            {
                Object.DestroyImmediate(owned);
                return;
            }
            GameObject gameObject = owned as GameObject;
            if (gameObject != null)
                gameObject.transform.parent = null;
            Object.Destroy(owned);
        }

        // At once in the editor, at the end of the frame everywhere else.
        public static void DestroyOwnedEditorAware(Object owned)
        {
            if (owned == null)
                return;
            if (Application.isEditor)
                Object.DestroyImmediate(owned);
            else
                Object.Destroy(owned);
        }
    }
}
