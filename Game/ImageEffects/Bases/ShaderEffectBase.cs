using NorvoEngine;

namespace ImageEffects
{
    // Base of the simple effects that draw the camera image through one material made from one shader.
    // The material is made on first use and destroyed when the component is disabled.
    public class ShaderEffectBase : MonoBehaviour
    {
        public Shader shader;
        Material materialInstance;

        public virtual void OnDisable()
        {
            // The field keeps the destroyed material, which equals null: the next use makes a new one.
            if (materialInstance)
                DestroyImmediate(materialInstance);
        }

        public virtual void Start()
        {
            if (!SystemInfo.supportsImageEffects)
            {
                enabled = false;
                return;
            }
            if (!shader || !shader.isSupported)
                enabled = false;
        }

        // Made from the shader when absent; the shader itself is not tested here.
        public Material material
        {
            get
            {
                if (materialInstance == null)
                {
                    materialInstance = new Material(shader);
                    materialInstance.hideFlags = HideFlags.HideAndDontSave;
                }
                return materialInstance;
            }
        }
    }
}
