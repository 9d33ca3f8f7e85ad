#include "Runtime/LegacyNetworking/PingTime.h"

PingTime::PingTime(const std::string& address) : m_Address(address) {}

void PingTime::Retain()
{
    Mutex::AutoLock lock(m_Mutex);
    ++m_References;
}

void PingTime::Release()
{
    bool last = false;
    {
        Mutex::AutoLock lock(m_Mutex);
        last = --m_References == 0;
    }
    if (last)
        delete this;
}

int PingTime::GetTime()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Time;
}

bool PingTime::IsDone()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Done;
}

std::string PingTime::GetAddress()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Address;
}

void PingTime::SetTime(int milliseconds)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Time = milliseconds;
}

void PingTime::SetDone(bool done)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Done = done;
}
