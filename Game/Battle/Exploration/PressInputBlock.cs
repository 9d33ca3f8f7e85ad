using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // Blocks the exploration input while its touch item is held down.
    public class PressInputBlock : MonoBehaviour
    {
        public sp2dUIItem tapItem;
        public CameraPan cameraPan;
        public bool holding;

        void Start()
        {
            CameraRig rig = CameraRig.GetInstance();
            if (rig)
                cameraPan = rig.GetPan();
        }

        void OnEnable()
        {
            if (!tapItem)
                return;
            tapItem.OnDown += OnPressed;
            tapItem.OnRelease += OnReleased;
        }

        // Whatever the pan, a block held when switched off is given back; it would stay for good otherwise.
        void OnDisable()
        {
            if (tapItem)
            {
                tapItem.OnDown -= OnPressed;
                tapItem.OnRelease -= OnReleased;
            }
            if (holding && ExplorationManager.Instance)
                ExplorationManager.Instance.RemoveBlock(this);
            holding = false;
        }

        public void OnPressed()
        {
            if (holding || !ExplorationManager.Instance)
                return;
            holding = true;
            ExplorationManager.Instance.AddBlock(this);
        }

        public void OnReleased()
        {
            if (!holding)
                return;
            holding = false;
            if (ExplorationManager.Instance)
                ExplorationManager.Instance.RemoveBlock(this);
        }
    }
}
