/*
 * Gives scene tests a running engine, a component that records its handler calls, and a list of
 * the errors that the engine caught. Probes write into the fixture's log, the error sink fills
 * errors, and tests drain both through TakeLog and TakeErrors.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/test_engine.h"

namespace Orvalis::test {

using Lines = std::vector<std::string>;

/// Notes each handler as "object:handler", then does what the test gave it for that handler.
class Probe : public Component {
 public:
  using Script = std::map<std::string, std::function<void(Probe&)>>;

  Probe(Lines& log, Script script) : log_(log), script_(std::move(script)) {}

 private:
  void OnWake() override { Note("wake"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFixedStep() override { Note("fixed"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
  void OnQuit() override { Note("quit"); }

  void Note(const std::string& handler) {
    // Noted before the script runs, so a handler that throws still appears in the log.
    log_.push_back(Object().Name() + ':' + handler);
    // The check comes first because operator[] would insert an empty function, and calling that
    // throws.
    if (script_.contains(handler)) script_[handler](*this);
  }

  Lines& log_;
  Script script_;
};

class SceneFixture : public testing::Test {
 protected:
  SceneFixture() {
    engine.Runtime().SetErrorSink([this](const std::exception_ptr& error) { errors.push_back(MessageOf(error)); });
  }
  // Fails any test that leaves an error uncollected.
  void TearDown() override { EXPECT_EQ(errors, Lines()); }

  Handle<Probe> AddProbe(const Handle<SceneObject>& object, Probe::Script script = {}) {
    return object->AddComponent<Probe>(log, std::move(script));
  }
  Handle<SceneObject> Probed(std::string name, const Handle<SceneObject>& parent = {}, Probe::Script script = {}) {
    const auto object = SceneObject::Create(std::move(name), parent);
    AddProbe(object, std::move(script));
    return object;
  }

  /// What has been noted since the last call, joined by blanks.
  std::string TakeLog() {
    std::string text;
    // Empties the log while reading it: {"a:wake", "a:enable"} gives "a:wake a:enable", and a
    // second call gives "".
    for (const std::string& line : std::exchange(log, {})) text += (text.empty() ? "" : " ") + line;
    return text;
  }
  Lines TakeErrors() { return std::exchange(errors, {}); }

  // The log and errors are declared before engine so that they are destroyed after it; probes and
  // the error sink refer to them.
  Lines log;
  Lines errors;
  TestEngine engine;
};

}  // namespace Orvalis::test
