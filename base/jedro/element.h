// The root of almost every class of the system.
#pragma once

class RElement {
 public:
  virtual ~RElement() = default;
};
