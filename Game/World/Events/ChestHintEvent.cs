using System.Collections;
using Battle;
using NorvoEngine;

namespace World
{
    // Points at a chest of the room, makes it openable at once and waits until it has been tapped and its
    // opening has ended. A chest already open ends the hint at once.
    public class ChestHintEvent : RoomEvent
    {
        public const string kTutorialLayer = "Tutorial";

        public TreasureChest chest;
        public bool showEffect;
        public Vector3 effectOffset = Vector3.zero;
        public int effectKind = 1;
        public int effectVariant = 1;
        public bool chestTapped;
        public bool chestDone;

        public override void Init(ExplorationManager manager, Room owner)
        {
            base.Init(manager, owner);
            chestDone = false;
        }

        public override IEnumerator Run()
        {
            if (!chest || chest.IsOpened())
                yield break;
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (showEffect && presenter)
                presenter.ShowEffectB(effectKind, effectOffset, chest.transform, effectVariant, 1.0f, kTutorialLayer);
            chest.Tapped += OnChestTapped;
            chest.Completed += OnChestCompleted;
            RoomArrivalTrigger trigger = chest.roomTrigger;
            if (trigger)
            {
                trigger.drivesTarget = true;
                trigger.SetActive(true);
            }
            while (!chestTapped)
                yield return null;
            if (presenter)
                presenter.HideEffectB();
            while (!chestDone)
                yield return null;
            if (trigger)
            {
                trigger.SetActive(false);
                trigger.drivesTarget = false;
            }
        }

        public void OnChestTapped(bool started)
        {
            if (chest)
                chest.Tapped -= OnChestTapped;
            chestTapped = true;
        }

        public void OnChestCompleted()
        {
            if (chest)
                chest.Completed -= OnChestCompleted;
            chestDone = true;
        }
    }
}
