using NorvoEngine.SocialPlatforms.GameCenter;

namespace NorvoEngine.SocialPlatforms
{
    // The one active platform; Game Center unless a script installed another through Social.Active.
    internal static class ActivePlatform
    {
        static ISocialPlatform s_Active;

        internal static ISocialPlatform Instance
        {
            get
            {
                if (s_Active == null)
                    s_Active = new GameCenterPlatform();
                return s_Active;
            }
            set { s_Active = value; }
        }
    }
}
