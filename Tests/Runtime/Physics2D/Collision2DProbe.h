#pragma once
// A component that records the 2D collision and trigger messages its game object receives, as
// "<message>:<object name>", with a copy of each collision record and the side it was read from.
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Physics2D/CollisionListener2D.h"

class Collision2DProbe : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(Collision2DProbe, 1105, Norvo::Component)

  public:
    explicit Collision2DProbe(MemLabel label) : Norvo::Component(label) {}

    struct Received
    {
        std::string text;
        Collision2DRecord record;
        Collider2D* other = nullptr;
    };
    static std::vector<Received>& Log();
    static std::vector<std::string> Texts();
    // Runs inside each delivery when set.
    static std::function<void(Collision2DProbe&)> s_OnMessage;
};

void RegisterCollision2DProbeClass();
void RegisterCollision2DProbeMessages();
