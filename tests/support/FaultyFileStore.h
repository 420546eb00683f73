#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileStore.h"

namespace eg::test {

// A file store in front of another one that counts the writes that reach
// it and can fail them as a full disk does, leaving the old file.
class FaultyFileStore : public FileStore {
 public:
  static constexpr const char* kFullDisk = "No space left on device";

  explicit FaultyFileStore(std::shared_ptr<FileStore> inner) : inner_(std::move(inner)) {}

  std::atomic<bool> failWrites{false};
  // Each write and rename takes this long, as on a slow disk.
  std::atomic<int> slowMicroseconds{0};
  std::atomic<int> replaces{0};
  std::atomic<int> failedReplaces{0};
  mutable std::atomic<int> reads{0};  // of files and of whether they exist
  // Open answers this, as a folder another game holds does.
  std::optional<std::string> openProblem;

  // What reached the store, in order: "put NAME TEXT", "remove NAME", "rename FROM TO".
  std::vector<std::string> Done() const {
    std::lock_guard lock(mutex_);
    return done_;
  }

  Problem Open() override { return openProblem ? openProblem : inner_->Open(); }
  std::string Where(std::string_view name) const override { return inner_->Where(name); }
  FileRead Read(std::string_view name, size_t limit) const override {
    ++reads;
    return inner_->Read(name, limit);
  }
  bool Exists(std::string_view name) const override {
    ++reads;
    return inner_->Exists(name);
  }
  std::vector<std::string> List() const override { return inner_->List(); }
  bool Blocked(std::string_view name) const override { return inner_->Blocked(name); }
  std::vector<std::string> BlockedNames() const override { return inner_->BlockedNames(); }
  Problem Replace(std::string_view name, std::string_view text,
                  const FileStageProbe& probe = {}) override {
    Slow();
    if (failWrites) {
      ++failedReplaces;
      return kFullDisk;
    }
    ++replaces;
    Record("put " + std::string(name) + " " + std::string(text));
    return inner_->Replace(name, text, probe);
  }
  Problem Remove(std::string_view name) override {
    if (failWrites) return kFullDisk;
    Record("remove " + std::string(name));
    return inner_->Remove(name);
  }
  Problem Rename(std::string_view from, std::string_view to,
                 const FileStageProbe& probe = {}) override {
    Slow();
    if (failWrites) return kFullDisk;
    Record("rename " + std::string(from) + " " + std::string(to));
    return inner_->Rename(from, to, probe);
  }
  Problem MoveAside(std::string_view from, std::string_view to) override {
    if (failWrites) return kFullDisk;
    Record("move aside " + std::string(from) + " " + std::string(to));
    return inner_->MoveAside(from, to);
  }

 private:
  void Slow() const {
    if (const int us = slowMicroseconds) std::this_thread::sleep_for(std::chrono::microseconds(us));
  }
  void Record(std::string what) {
    std::lock_guard lock(mutex_);
    done_.push_back(std::move(what));
  }

  std::shared_ptr<FileStore> inner_;
  mutable std::mutex mutex_;
  std::vector<std::string> done_;
};

}  // namespace eg::test
