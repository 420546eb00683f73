#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace eg {

// A multicast notification: handlers run in the order attached. Handlers
// attached or removed while it is being raised take effect from the next raise.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Add(Handler handler) {
    handlers_.push_back({++lastToken_, std::move(handler)});
    return lastToken_;
  }
  void Remove(Token token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
  }
  void Clear() { handlers_.clear(); }
  bool HasListeners() const { return !handlers_.empty(); }
  size_t ListenerCount() const { return handlers_.size(); }

  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    if (handlers_.size() == 1) {
      Handler h = handlers_.front().handler;  // a copy: the handler may clear us
      h(args...);
      return;
    }
    std::vector<Entry> snapshot = handlers_;
    for (auto& e : snapshot) e.handler(args...);
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  Token lastToken_ = 0;
};

}  // namespace eg
