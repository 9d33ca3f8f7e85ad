using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class UserAuthorizationTests
    {
        // This machine has no permission gate: capture is authorised, so a request is done at once.
        [TestCase(UserAuthorization.WebCam)]
        [TestCase(UserAuthorization.WebCam | UserAuthorization.Microphone)]
        public void RequestOnAMachineThatAllowsCaptureIsDoneAtOnce(UserAuthorization mode)
        {
            AsyncOperation operation = Application.RequestUserAuthorization(mode);
            Assert.IsNotNull(operation);
            Assert.IsTrue(operation.isDone);
            Assert.IsNotNull(Application.RequestUserAuthorization(mode), "nothing is left pending");
        }
    }
}
