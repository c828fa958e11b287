// Handles that cannot dangle: a scene object or component shares a small "life" record
// with every handle to it; once destroyed, the record says gone and the handle answers nothing.
#pragma once

#include <memory>

namespace host {

struct Life {
  bool gone = false;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* ptr, std::shared_ptr<Life> life) : ptr_(ptr), life_(std::move(life)) {}

  // One pointer test and one flag read: this is what a filled singleton slot costs.
  [[nodiscard]] bool alive() const { return ptr_ != nullptr && !life_->gone; }
  explicit operator bool() const { return alive(); }
  [[nodiscard]] T* get() const { return alive() ? ptr_ : nullptr; }
  // Identity of what the handle was pointed at, alive or not (for comparisons only).
  [[nodiscard]] const T* raw() const { return ptr_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.ptr_ == b.ptr_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

}  // namespace host
