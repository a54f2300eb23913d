/*
 * Checks that DeviceManager turns its short and long vibration into fixed haptic requests while
 * vibrateEnable is set, and sends nothing otherwise. ServiceWorld records the requests, and a bare
 * world stands for a device without haptics.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/device_manager.h"
#include "support/service_world.h"

namespace {

using engine::HapticRequest;
using Kind = engine::HapticRequest::Kind;

TEST(DeviceManager, ShortAndLongSendTheirFixedRequestsWhileEnabled) {
    ServiceWorld env;
    DeviceManager& device = env.world.CreateObject("DeviceManager").AddComponent<DeviceManager>();
    ASSERT_EQ(DeviceManager::I.Get(), &device);

    device.VibrateShort();
    device.VibrateLong();
    // The flag is read at each call. The two calls made while it is off are dropped and not sent
    // later, so five calls leave three requests.
    device.vibrateEnable = false;
    device.VibrateShort();
    device.VibrateLong();
    device.vibrateEnable = true;
    device.VibrateLong();

    EXPECT_THAT(env.haptics.requests(),
                testing::ElementsAre(HapticRequest{Kind::Emphasis, 1.0f, 0.0f, 0.0f},
                                     HapticRequest{Kind::Constant, 1.0f, 0.0f, 0.5f},
                                     HapticRequest{Kind::Constant, 1.0f, 0.0f, 0.5f}));
}

// Only the player's switch is kept between runs (see the stored settings' tests): a flag
// changed in a world without a store of its own is gone with that world.
TEST(DeviceManager, AFreshStoreVibratesWhateverAnEarlierWorldSet) {
    {
        ServiceWorld before;
        before.world.CreateObject("DeviceManager").AddComponent<DeviceManager>().vibrateEnable =
            false;
    }
    ServiceWorld env;
    env.world.CreateObject("DeviceManager").AddComponent<DeviceManager>();
    DeviceManager::I->VibrateShort();
    EXPECT_EQ(env.haptics.requests().size(), 1u);
}

TEST(DeviceManager, WithoutHapticsNothingHappens) {
    engine::World world;
    DeviceManager& device = world.CreateObject("DeviceManager").AddComponent<DeviceManager>();
    // With no haptics service to send to, both calls must simply return.
    device.VibrateShort();
    device.VibrateLong();
    EXPECT_EQ(DeviceManager::I.Get(), &device);
}

}  // namespace
