#pragma once

#include <cassert>

namespace unveil {

class AudioDevice;
class Culture;
class EventSystem;
class Localization;
class Log;
class Random;
class Resources;
class TextEngine;

// The services a world's components use, as the host running the world hands them over. The
// platform's components reach them here, so nothing below the engine needs the engine itself.
class Services {
 public:
  struct Set {
    Log* log = nullptr;
    Resources* resources = nullptr;
    AudioDevice* audio = nullptr;
    Random* random = nullptr;
    Culture* culture = nullptr;
    Localization* localization = nullptr;
    EventSystem* events = nullptr;
    TextEngine* text = nullptr;
  };

  Services() = default;
  explicit Services(Set set) : set_(set) {}

  Log& log() const { return need(set_.log); }
  Resources& resources() const { return need(set_.resources); }
  AudioDevice& audio() const { return need(set_.audio); }
  Random& random() const { return need(set_.random); }
  Culture& culture() const { return need(set_.culture); }
  Localization& localization() const { return need(set_.localization); }
  EventSystem& events() const { return need(set_.events); }
  TextEngine& text() const { return need(set_.text); }

 private:
  template <class T>
  static T& need(T* service) {
    assert(service && "a service the world's host did not hand over");
    return *service;
  }
  Set set_;
};

}  // namespace unveil
