using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class EngineExceptionTests
    {
        [Test]
        public void EveryEngineExceptionConstructorSetsTheResultCode()
        {
            Exception[] made = { new NorvoException(), new NorvoException("m"), new MissingComponentException("m", new Exception()),
                                 new MissingObjectException(), new UnassignedFieldException("m") };
            foreach (Exception exception in made)
            {
                Assert.AreEqual(unchecked((int)0x80004003), exception.HResult, exception.GetType().Name);
                Assert.IsInstanceOf<SystemException>(exception);
            }
            Assert.IsNotEmpty(new MissingObjectException().Message);
        }
    }
}
