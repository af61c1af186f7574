// Containers that place their visible children. A child made fully transparent keeps its
// place; only a hidden child gives it up.
#pragma once

#include "engine/node.hpp"

namespace engine {

// Children side by side at their sizes, the whole row centred in the container.
class Row : public Node {
 public:
  explicit Row(std::string name, float spacing = 0) : Node(std::move(name)), spacing_(spacing) {}
  void set_spacing(float s) { spacing_ = s; }

 protected:
  void layout() override;

 private:
  float spacing_;
};

// Children one above the other at their sizes, centred horizontally, from the top.
class Column : public Node {
 public:
  explicit Column(std::string name, float spacing = 0) : Node(std::move(name)), spacing_(spacing) {}

 protected:
  void layout() override;

 private:
  float spacing_;
};

// Children in rows of `columns` cells, each cell as large as the largest child, the grid
// centred in the container.
class Grid : public Node {
 public:
  Grid(std::string name, int columns, float hgap = 0, float vgap = 0)
      : Node(std::move(name)), columns_(columns), hgap_(hgap), vgap_(vgap) {}

 protected:
  void layout() override;

 private:
  int columns_;
  float hgap_;
  float vgap_;
};

}  // namespace engine
