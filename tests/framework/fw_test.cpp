/*
 * Checks that the Fw accessors return null in a world without managers and, once managers have
 * been added and stepped, the same component instances that the world holds.
 */
#include <gtest/gtest.h>

#include "drawing/guide_manager.h"
#include "framework/dialog_manager.h"
#include "framework/fw.h"
#include "framework/message_manager.h"
#include "framework/view_manager.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"
#include "support/service_world.h"

namespace {

TEST(FwTest, AccessorsAreAbsentUntilTheManagersWake) {
    ServiceWorld env;
    EXPECT_EQ(Fw::View(), nullptr);
    EXPECT_EQ(Fw::Dialog(), nullptr);
    EXPECT_EQ(Fw::Audio(), nullptr);
    EXPECT_EQ(Fw::Message(), nullptr);
    EXPECT_EQ(Fw::Device(), nullptr);
    EXPECT_EQ(Fw::Guide(), nullptr);
}

TEST(FwTest, AccessorsReturnEachManagersOwnInstance) {
    ServiceWorld env;
    engine::SceneObject& root = env.world.CreateObject("Fw");
    ViewManager& view = env.world.CreateObject("ViewManager", &root).AddComponent<ViewManager>();
    DialogManager& dialog =
        env.world.CreateObject("DialogManager", &root).AddComponent<DialogManager>();
    AudioManager& audio =
        env.world.CreateObject("AudioManager", &root).AddComponent<AudioManager>();
    DeviceManager& device =
        env.world.CreateObject("DeviceManager", &root).AddComponent<DeviceManager>();
    GuideManager& guide =
        env.world.CreateObject("GuideManager", &root).AddComponent<GuideManager>();
    // The accessors are read only after this step, which gives the new components a frame to wake
    // in.
    env.Step();

    // Addresses are compared, so an accessor returning some other instance of the right type would
    // fail.
    EXPECT_EQ(Fw::View(), &view);
    EXPECT_EQ(Fw::Dialog(), &dialog);
    EXPECT_EQ(Fw::Audio(), &audio);
    EXPECT_EQ(Fw::Device(), &device);
    EXPECT_EQ(Fw::Guide(), &guide);
    EXPECT_EQ(Fw::Guide(), GuideManager::I.Get());
}

}  // namespace
