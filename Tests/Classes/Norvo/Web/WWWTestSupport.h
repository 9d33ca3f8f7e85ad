#pragma once
// Web requests made the way the engine makes them (WWW::Create over the shell's request) against a
// loopback server, and polled the way the main loop polls them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Classes/WebRequestsInstall.h"
#include "Platform/URLLoading/URLConnection.h"
#include "Runtime/Player/WWW/WWW.h"

// Polls transfers until the condition holds; the deadline is generous so a loaded machine stays green.
inline bool PollWebUntil(const std::function<bool()>& condition)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        URLLoadingPoll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class WWWRequests : public ::testing::Test
{
  protected:
    void SetUp() override { InstallWebRequests(); }
    void TearDown() override { ResetWebRequests(); }

    static WWW* Get(const std::string& url, const WWWHeaders& headers = WWWHeaders())
    {
        return WWW::Create(url.c_str(), nullptr, 0, headers, false, 0, 0);
    }
    static bool PollUntil(const std::function<bool()>& condition) { return PollWebUntil(condition); }
    static bool WaitDone(WWW* request)
    {
        return PollUntil([request] { return WWW::IsDone(request); });
    }
    static std::string Text(WWW* request)
    {
        const uint8_t* data = request->GetData();
        return data ? std::string(reinterpret_cast<const char*>(data), request->GetSize()) : std::string();
    }
};
