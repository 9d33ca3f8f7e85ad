using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace Flow
{
    // Choice lines: up to three answers, the chosen one's reward, and the line it leads to.
    public partial class ConversationPlayer
    {
        public const string kPanelOpenClip = "ChoiceOpen";
        public const string kPanelCloseClip = "ChoiceClose";
        public const string kResultClip = "ResultShow";
        public const string kRewardEffectPrefab = "RewardSparkle";
        public const string kCardPrefab = "CharacterCard";
        public const string kResultPrefix = "+";
        public const string kExperienceSuffix = " XP";
        public const int kMostAnswers = 3;
        public const int kAnswerWrapWidth = 100;
        public const float kAnswerTextScale = 0.9f;
        // Seconds of game time.
        const float kShiftWait = 0.4f;
        const float kAnswerInterval = 0.1f;
        const float kAnswerEnableDelay = 0.5f;
        const float kChosenMoveTime = 0.35f;
        const float kDismissDelay = 0.5f;
        const float kChoiceShift = 36f;

        // Answer places by answer count; the middle of three sits higher.
        static readonly Vector3[][] kAnswerLayouts = {
            new[] { new Vector3(0, -110, 0) },
            new[] { new Vector3(-60, -110, 0), new Vector3(60, -110, 0) },
            new[] { new Vector3(-88, -115, 0), new Vector3(0, -80, 0), new Vector3(88, -115, 0) },
        };
        public static readonly Vector3 kChosenPosition = new Vector3(0, -80, 0);

        public static Vector3 AnswerPosition(int count, int index)
        {
            if (count < 1 || count > kAnswerLayouts.Length || index < 0 || index >= count)
                return Vector3.zero;
            return kAnswerLayouts[count - 1][index];
        }

        static bool IsOffered(ConversationAnswer answer)
        {
            return answer != null && (!string.IsNullOrEmpty(answer.text) || !string.IsNullOrEmpty(answer.textKey));
        }

        public void OnAnswerClicked(sp2dUIItem item)
        {
            foreach (ChoiceLabel answer in answers)
            {
                if (answer.item)
                    answer.item.OnClickUIItem -= OnAnswerClicked;
                if (answer.item == item)
                    chosenAnswer = answer;
                else
                    StartCoroutine(ExitAnswer(answer, AnswerClip.AnswerExit.ToString()));
            }
        }

        IEnumerator PlayChoiceLine(ConversationLine line)
        {
            ShiftBalloons(kChoiceShift);
            yield return new WaitForSeconds(kShiftWait);
            Show(choicePanel);
            PlayClip(choicePanel, kPanelOpenClip);
            PlaySound(line.sound, 0f);
            yield return StartCoroutine(WaitForClip(choicePanel));

            answers.Clear();
            foreach (ConversationAnswer offered in line.answers ?? new List<ConversationAnswer>())
            {
                if (!IsOffered(offered))
                    continue;
                if (answers.Count == kMostAnswers)
                {
                    Debug.LogWarning("ConversationPlayer: line \"" + line.id + "\" offers more than " + kMostAnswers +
                                     " answers; the others are left out");
                    break;
                }
                ChoiceLabel label = TakeAnswer();
                if (!label)
                    continue;
                label.SetAnswer(offered);
                answers.Add(label);
            }
            chosenAnswer = null;
            PlaySound(panelSound, 0f);
            if (answers.Count == 0)
            {
                Debug.LogWarning("ConversationPlayer: line \"" + line.id + "\" offers no answer");
                yield return StartCoroutine(ClosePanel());
                NextLineAfter(line);
                yield break;
            }

            for (int i = 0; i < answers.Count; ++i)
            {
                ChoiceLabel label = answers[i];
                label.transform.localPosition = AnswerPosition(answers.Count, i);
                if (label.item)
                {
                    label.item.OnClickUIItem += OnAnswerClicked;
                    label.item.enabled = false;
                }
                label.gameObject.SetActive(true);
                if (answers.Count >= kMostAnswers && label.text)
                {
                    label.text.SetWrapWidth(kAnswerWrapWidth);
                    Vector3 scale = label.text.GetScale();
                    label.text.SetScale(new Vector3(scale.x * kAnswerTextScale, scale.y * kAnswerTextScale, scale.z));
                }
                PlayClip(label.animationComponent, AnswerClip.AnswerEnter.ToString());
                if (label.animationComponent && label.animationComponent.GetClip(AnswerClip.AnswerIdle.ToString()))
                    label.animationComponent.PlayQueued(AnswerClip.AnswerIdle.ToString());
                yield return new WaitForSeconds(kAnswerInterval);
            }
            yield return new WaitForSeconds(kAnswerEnableDelay);
            foreach (ChoiceLabel label in answers)
                if (label.item)
                    label.item.enabled = true;

            while (!chosenAnswer)
                yield return null;
            ChoiceLabel chosen = chosenAnswer;
            ConversationAnswer answer = chosen.GetAnswer();
            lastAnswer = answer.id ?? "";
            PlaySound(choiceSound, 0f);
            ExitAllBalloons();

            Animation animation = chosen.animationComponent;
            PlayClip(animation, AnswerClip.AnswerChosen.ToString());
            Lerpwork.To(chosen.transform, kChosenMoveTime,
                        new LerpworkParams().Prop("localPosition", kChosenPosition).Ease((EaseKind)2));
            yield return StartCoroutine(WaitForClip(animation));

            if (!string.IsNullOrEmpty(answer.leftSprite) && leftPortrait && leftPortrait.secondSprite)
                leftPortrait.secondSprite.SetSpriteByName(answer.leftSprite);
            if (!string.IsNullOrEmpty(answer.rightSprite) && rightPortrait && rightPortrait.secondSprite)
                rightPortrait.secondSprite.SetSpriteByName(answer.rightSprite);

            bool rewarded = answer.experience > 0 || answer.health > 0;
            if (rewarded)
                PresentReward(chosen, answer);
            else
            {
                PlayClip(animation, AnswerClip.AnswerNotRewarded.ToString());
                PlaySound(noRewardSound, 0f);
            }
            PlaySound(answer.sound, 0f);
            yield return StartCoroutine(WaitForClip(animation));

            if (rewarded)
                StartCoroutine(ExitAnswer(chosen, AnswerClip.AnswerExit.ToString()));
            else
            {
                yield return new WaitForSeconds(kDismissDelay);
                StartCoroutine(ExitAnswer(chosen, AnswerClip.AnswerDismissed.ToString()));
            }
            yield return StartCoroutine(ClosePanel());

            if (line.end || answer.end)
                currentLine = null;
            else
            {
                ConversationLine next;
                if (answer.id != null && linesById.TryGetValue(answer.id, out next))
                {
                    currentLine = next;
                    lineIndex = Lines().IndexOf(next);
                }
                else
                {
                    NextLineAfter(line);
                }
            }
        }

        IEnumerator ClosePanel()
        {
            PlayClip(choicePanel, kPanelCloseClip);
            yield return StartCoroutine(WaitForClip(choicePanel));
            Hide(choicePanel);
        }

        void PresentReward(ChoiceLabel chosen, ConversationAnswer answer)
        {
            PlayClip(chosen.animationComponent, AnswerClip.AnswerRewarded.ToString());
            ObjectPool pool = ObjectPool.GetInstance();
            if (pool && pool.HasPrefab(kRewardEffectPrefab))
                pool.Spawn(kRewardEffectPrefab, false, chosen.transform.position + new Vector3(0, 28, 0), true);
            PlaySound(rewardSound, 0f);
            PlayerCharacter member = FindPartyMember(answer.characterKey);
            if (!member)
            {
                Debug.LogWarning("ConversationPlayer: no party member \"" + answer.characterKey + "\" to reward");
                return;
            }
            if (experienceText)
                experienceText.SetText(kResultPrefix + ExperienceOf(member, answer) + kExperienceSuffix);
            if (healthText)
                healthText.SetText(kResultPrefix + answer.health);
            Show(resultPanel);
            PlayClip(resultPanel, kResultClip);
            ++pendingRewards;
            StartCoroutine(RewardAnswer(answer));
        }

        // The party member whose Character name is the key, from the level's party table.
        public static PlayerCharacter FindPartyMember(string key)
        {
            ExplorationManager manager = ExplorationManager.Instance;
            if (!manager || string.IsNullOrEmpty(key) || !Enum.IsDefined(typeof(Character), key))
                return null;
            PlayerCharacter member;
            return manager.membersByCharacter.TryGetValue((Character)Enum.Parse(typeof(Character), key), out member)
                       ? member
                       : null;
        }

        public static int ExperienceOf(PlayerCharacter member, ConversationAnswer answer)
        {
            float factor = member.characterLevel ? member.characterLevel.xpMultiplier : 1f;
            return Mathf.CeilToInt(answer.experience * factor);
        }
    }
}
