using NorvoEngine;
using Object = NorvoEngine.Object;

namespace SpriteToolkit
{
    // The engine operations the tile map makes, parents, shows and destroys its generated objects with.
    // Destruction is immediate and tolerates absent objects; active state is only written on a change.
    public static class sp2dObjectUtil
    {
        static string groupLabel = "";
        static bool groupOpen;

        public static void DestroyImmediate(Object obj)
        {
            if (obj)
                Object.DestroyImmediate(obj);
        }

        public static GameObject NewGameObject(string name) { return new GameObject(name); }

        public static Mesh NewMesh()
        {
            var mesh = new Mesh();
            mesh.MarkDynamic();
            return mesh;
        }

        public static T AddComponent<T>(GameObject gameObject) where T : Component
        {
            return gameObject.AddComponent<T>();
        }

        public static void SetActiveIfChanged(GameObject gameObject, bool active)
        {
            if (gameObject.activeSelf != active)
                gameObject.SetActive(active);
        }

        public static void SetParent(Transform transform, Transform parent) { transform.parent = parent; }

        public static bool GetGroupOpen() { return groupOpen; }

        public static void SetGroupOpen(bool open) { groupOpen = open; }

        public static string GetGroupLabel() { return groupLabel; }

        public static void BeginGroup(string label)
        {
            groupOpen = true;
            groupLabel = label ?? "";
        }

        public static void EndGroup() { groupLabel = ""; }
    }
}
