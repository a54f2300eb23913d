/*
 * Appends each lifecycle call to a list owned by the test. Recorders with different tags can share
 * one list, which then shows the order across components.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_object.h"

// Writes "<tag>.<call>" for every lifecycle call, so tests can read the order.
class LifecycleRecorder : public engine::Component {
  public:
    // The list is held by reference and OnDestroy still writes to it, so it must outlive the
    // recorder.
    LifecycleRecorder(std::vector<std::string>& calls, std::string tag)
        : calls_(calls), tag_(std::move(tag)) {}

    int updates = 0;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* what) { calls_.push_back(tag_ + "." + what); }
    std::vector<std::string>& calls_;
    std::string tag_;
};
