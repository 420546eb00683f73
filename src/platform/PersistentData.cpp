#include "platform/PersistentData.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/Log.h"

namespace eg {

namespace fs = std::filesystem;

PersistentData::PersistentData(std::string dir, Log* log) : dir_(std::move(dir)), log_(log) {}

std::string PersistentData::PathOf(std::string_view fileName) const {
  return dir_ + "/" + std::string(fileName);
}

bool PersistentData::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

bool PersistentData::Exists(std::string_view fileName) const {
  if (dir_.empty() || !IsPlainFileName(fileName)) return false;
  std::error_code ec;
  return fs::is_regular_file(PathOf(fileName), ec);
}

bool PersistentData::Delete(std::string_view fileName) const {
  if (dir_.empty() || !IsPlainFileName(fileName)) return false;
  std::error_code ec;
  return fs::remove(PathOf(fileName), ec);
}

std::optional<std::string> PersistentData::ReadAllText(std::string_view fileName) const {
  if (dir_.empty() || !IsPlainFileName(fileName)) return std::nullopt;
  std::ifstream in(PathOf(fileName), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<std::vector<std::string>> PersistentData::ReadAllLines(
    std::string_view fileName) const {
  auto text = ReadAllText(fileName);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

std::vector<std::string> PersistentData::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

bool PersistentData::WriteAllText(std::string_view fileName, std::string_view text) const {
  if (dir_.empty() || !IsPlainFileName(fileName)) {
    if (log_) log_->Write("Refused to write \"" + std::string(fileName) + "\": not a file of the data folder");
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (!WriteFileAtomically(PathOf(fileName), text)) {
    if (log_) log_->Write("Could not write \"" + PathOf(fileName) + "\"");
    return false;
  }
  return true;
}

bool PersistentData::WriteAllLines(std::string_view fileName, const std::vector<std::string>& lines,
                                   std::string_view lineEnd) const {
  std::string text;
  for (const auto& l : lines) {
    text += l;
    text += lineEnd;
  }
  return WriteAllText(fileName, text);
}

bool WriteFileAtomically(const std::string& path, std::string_view contents) {
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(contents.data(), std::streamsize(contents.size()));
    out.flush();
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace eg
