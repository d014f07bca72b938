#pragma once
// Small fixtures for engine tests: a headless application and a behaviour
// that records its calls.
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace siphon::test {

/// Appends "name:Event" to a shared journal for every lifecycle call.
class Recorder : public Behaviour {
  public:
    Recorder(std::vector<std::string>* journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) {
        std::string line = tag_;
        line += ':';
        line += what;
        journal_->push_back(std::move(line));
    }

  private:
    std::vector<std::string>* journal_;
    std::string tag_;
};

}  // namespace siphon::test
