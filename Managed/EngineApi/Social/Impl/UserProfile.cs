namespace NorvoEngine.SocialPlatforms.Impl
{
    public class UserProfile : IUserProfile
    {
        // Until a platform fills a profile it carries these; the Game Center platform tells a filled
        // local user from a fresh one by the id.
        internal const string kPlaceholderName = "Uninitialized";
        internal const string kPlaceholderID = "0";
        internal const string kSeparator = " - ";

        protected string m_UserName;
        protected string m_ID;
        protected Texture2D m_Image;
        protected bool m_IsFriend;
        protected UserState m_State;

        public UserProfile()
        {
            m_UserName = kPlaceholderName;
            m_ID = kPlaceholderID;
            m_IsFriend = false;
            m_State = UserState.Offline;
        }

        public UserProfile(string name, string id, bool friend) : this(name, id, friend, UserState.Offline, null) { }

        public UserProfile(string name, string id, bool friend, UserState state, Texture2D image)
        {
            m_UserName = name;
            m_ID = id;
            m_IsFriend = friend;
            m_State = state;
            m_Image = image;
        }

        public override string ToString()
        {
            return id + kSeparator + userName + kSeparator + isFriend + kSeparator + state;
        }

        public void SetUserName(string name) { m_UserName = name; }
        public void SetUserID(string id) { m_ID = id; }
        public void SetImage(Texture2D image) { m_Image = image; }
        public void SetIsFriend(bool value) { m_IsFriend = value; }
        public void SetState(UserState state) { m_State = state; }

        public string userName { get { return m_UserName; } }
        public string id { get { return m_ID; } }
        public bool isFriend { get { return m_IsFriend; } }
        public UserState state { get { return m_State; } }
        public Texture2D image { get { return m_Image; } }
    }
}
