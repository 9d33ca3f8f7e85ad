// One native score request and the leaderboard it fills. The native side keeps the managed object
// alive through a strong handle until its answer has been delivered.
using System;
using System.Runtime.CompilerServices;
using NorvoEngine.SocialPlatforms.Impl;

namespace NorvoEngine.SocialPlatforms.GameCenter
{
    public sealed class GcLeaderboard
    {
#pragma warning disable 169 // written by the native layer
        IntPtr m_InternalLeaderboard;
#pragma warning restore 169
        Leaderboard m_GenericLeaderboard;

        internal GcLeaderboard(Leaderboard board) { m_GenericLeaderboard = board; }

        ~GcLeaderboard() { Dispose(); }

        internal bool Contains(Leaderboard board) { return ReferenceEquals(m_GenericLeaderboard, board); }

        internal void SetScores(GcScoreData[] scoreDatas)
        {
            if (m_GenericLeaderboard == null)
                return;
            Score[] scores = new Score[scoreDatas.Length];
            for (int i = 0; i < scoreDatas.Length; ++i)
                scores[i] = scoreDatas[i].ToScore();
            m_GenericLeaderboard.SetScores(scores);
        }

        internal void SetLocalScore(GcScoreData scoreData)
        {
            if (m_GenericLeaderboard != null)
                m_GenericLeaderboard.SetLocalUserScore(scoreData.ToScore());
        }

        internal void SetMaxRange(uint maxRange)
        {
            if (m_GenericLeaderboard != null)
                m_GenericLeaderboard.SetMaxRange(maxRange);
        }

        internal void SetTitle(string title)
        {
            if (m_GenericLeaderboard != null)
                m_GenericLeaderboard.SetTitle(title);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_LoadScores(string category, int from, int count, int playerScope, int timeScope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_LoadScoresWithUsers(string category, int timeScope, string[] userIDs);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern bool Loading();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Dispose();
    }
}
