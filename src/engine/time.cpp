#include "engine/time.h"

#include "engine/world.h"

namespace engine {

float Time::time() {
    return static_cast<float>(World::Current().time().time);
}
float Time::deltaTime() {
    return static_cast<float>(World::Current().time().deltaTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(World::Current().time().realtime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(World::Current().time().unscaledDeltaTime);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(World::Current().time().fixedDeltaTime);
}
std::uint64_t Time::frameCount() {
    return World::Current().time().frameCount;
}
double Time::timeScale() {
    return World::Current().time().timeScale;
}
void Time::SetTimeScale(double scale) {
    World::Current().time().timeScale = scale < 0 ? 0 : scale;
}
int Time::targetFrameRate() {
    return World::Current().time().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    World::Current().time().targetFrameRate = fps;
}

}  // namespace engine
