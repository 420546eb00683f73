#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eg {

// A clip made a part at a time (SoundBank::MakeInParts), so that a backend
// can spread a long one over frames instead of holding one up.
class ClipMaker {
 public:
  virtual ~ClipMaker() = default;
  // Makes the next part; true once the clip is whole.
  virtual bool MakePart() = 0;
  // The clip's samples, once whole; the same as SoundBank::Samples.
  virtual std::vector<float> Take() = 0;
};

// The samples of the game's named sounds, for a backend's mixer: the game
// makes its clips, the backend only plays them.
class SoundBank {
 public:
  virtual ~SoundBank() = default;
  virtual int SampleRate() const = 0;
  virtual const std::vector<std::string>& ClipNames() const = 0;
  // Mono samples in -1 … 1; empty for a name it does not know.
  virtual std::vector<float> Samples(const std::string& name) const = 0;
  // The same samples, made in parts; by default in one.
  virtual std::unique_ptr<ClipMaker> MakeInParts(const std::string& name) const {
    return std::make_unique<WholeClip>(*this, name);
  }

 private:
  class WholeClip : public ClipMaker {
   public:
    WholeClip(const SoundBank& bank, std::string name) : bank_(bank), name_(std::move(name)) {}
    bool MakePart() override {
      samples_ = bank_.Samples(name_);
      return true;
    }
    std::vector<float> Take() override { return std::move(samples_); }

   private:
    const SoundBank& bank_;
    std::string name_;
    std::vector<float> samples_;
  };
};

}  // namespace eg
