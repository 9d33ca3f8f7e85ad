using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A pooled line with an item's name that rises for displaySeconds and then deactivates its own
    // object; whoever shows it waits for that. Scaled time.
    public class ItemNamePopup : MonoBehaviour
    {
        public const string kPrefabName = "ItemNamePopup";

        public sp2dTextMesh textMesh;
        public float displaySeconds = 1.2f;
        public float riseSpeed = 20f; // world units per second
        float shownFor;

        void Awake()
        {
            if (!textMesh)
                textMesh = GetComponentInChildren<sp2dTextMesh>();
        }

        void OnEnable() { shownFor = 0f; }

        public void SetText(string text)
        {
            if (textMesh)
                textMesh.SetText(text);
        }

        void Update()
        {
            shownFor += Time.deltaTime;
            transform.localPosition += new Vector3(0f, riseSpeed * Time.deltaTime, 0f);
            if (shownFor >= displaySeconds)
                gameObject.SetActive(false);
        }
    }
}
