// The records the native Game Center layer fills; field order and widths are the exchange format.
using System;
using System.Runtime.InteropServices;
using NorvoEngine.SocialPlatforms.Impl;

namespace NorvoEngine.SocialPlatforms.GameCenter
{
    static class GcDates
    {
        static readonly DateTime s_Epoch = new DateTime(1970, 1, 1, 0, 0, 0, 0);

        internal static DateTime FromUnixSeconds(int seconds) { return s_Epoch.AddSeconds(seconds); }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct GcUserProfileData
    {
        public string userName;
        public string userID;
        public int isFriend;
        public Texture2D image;

        public UserProfile ToUserProfile() { return new UserProfile(userName, userID, isFriend == 1, UserState.Offline, image); }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct GcAchievementDescriptionData
    {
        public string m_Identifier;
        public string m_Title;
        public Texture2D m_Image;
        public string m_AchievedDescription;
        public string m_UnachievedDescription;
        public int m_Hidden;
        public int m_Points;

        public AchievementDescription ToAchievementDescription()
        {
            return new AchievementDescription(m_Identifier, m_Title, m_Image, m_AchievedDescription, m_UnachievedDescription,
                                              m_Hidden != 0, m_Points);
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct GcAchievementData
    {
        public string m_Identifier;
        public double m_PercentCompleted;
        public int m_Completed;
        public int m_Hidden;
        public int m_LastReportedDate;

        public Achievement ToAchievement()
        {
            return new Achievement(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                   GcDates.FromUnixSeconds(m_LastReportedDate));
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct GcScoreData
    {
        public string m_Category;
        public int m_ValueLow;
        public int m_ValueHigh;
        public int m_Date;
        public string m_FormattedValue;
        public string m_PlayerID;
        public int m_Rank;

        // The low word is unsigned: sign-extending it would turn 4294967295 into -1.
        public long value { get { return ((long)m_ValueHigh << 32) | (uint)m_ValueLow; } }

        public Score ToScore()
        {
            return new Score(m_Category, value, m_PlayerID, GcDates.FromUnixSeconds(m_Date), m_FormattedValue, m_Rank);
        }
    }
}
