#pragma once
// What the Media Foundation player asks of its engine and of the file's
// source, so that its rules (seeking, stopping, the length) can be tested
// with a fake: Wine's engine cannot seek and rounds lengths to seconds.
#include <functional>
#include <string>

namespace velmora {

// What the source of a file holds, read without playing it.
struct AudioSource {
  enum Kind { kRefused, kNotMusic, kMusic } kind = kRefused;
  std::string fullPath, title, author;  // UTF-8
  long long units = 0;                  // the length in 100 ns units; 0 unknown
};

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;
  // Opens the source of `path` (UTF-8) only to read what it holds.
  virtual AudioSource Inspect(const std::string& path) = 0;
  // Loads `fullPath` for playing, paused at its start; false when it cannot.
  virtual bool Load(const std::string& fullPath) = 0;
  virtual void Unload() = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  // Seconds; NaN while not known.
  virtual double CurrentTime() const = 0;
  // false when the engine did not take the new position.
  virtual bool SetCurrentTime(double seconds) = 0;
  // Seconds; NaN while not known, infinite for an endless stream.
  virtual double Duration() const = 0;

  // Raised on the UI thread when the loaded file has played to its end.
  std::function<void()> onEnded;
};

}  // namespace velmora
