using System.Collections;
using NorvoEngine;
using Flow;
using Persistence;

namespace Battle
{
    // The pooled popup that shows a member's next level-up reward: its sequence shows the reward for a
    // while, takes it (the member's reward counter rises) and saves the member's level progress. A level
    // whose rewards are all gone still counts as taken, so the counter always moves on. The reward is
    // named on a card as the level-up panel's cards name theirs, in the current language.
    public class LevelUpRewardPopup : MonoBehaviour
    {
        public AudioClip jingle;       // looped under the popup while rewards are shown
        public RewardCard card;        // names the shown reward, when the prefab has one
        public float showSeconds = 1.5f;
        public LevelUpReward shownReward;

        public IEnumerator ShowRewards(PlayerCharacter member)
        {
            CharacterLevel level = member ? member.characterLevel : null;
            if (!level || !level.HasPendingReward())
                yield break;
            gameObject.SetActive(true);
            shownReward = level.NextPendingReward();
            if (card)
                card.SetReward(shownReward);
            for (float t = 0f; t < showSeconds; t += Time.deltaTime)
                yield return null;
            if (shownReward != null)
                level.TakeReward(shownReward);
            else
                level.progress.rewardCounter++;
            level.RaiseProgressChanged();
            SaveUtility.SaveCharacterRecord1(member, true);
        }

        public void Hide()
        {
            shownReward = null;
            if (card)
                card.SetReward(null);
            gameObject.SetActive(false);
        }
    }
}
