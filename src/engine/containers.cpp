/*
 * Each layout reads the minimum sizes of the visible children and then sets their rectangles in
 * the container's own coordinates. Row and Grid need a first pass for the total extent before they
 * can centre anything; Column needs one pass, as it starts at the top.
 */
#include "engine/containers.hpp"

#include <algorithm>

namespace engine {

void Row::layout() {
  float total = 0;
  int count = 0;
  for (const auto& c : children()) {
    if (!c->visible()) continue;
    total += c->min_size().x;
    ++count;
  }
  if (count > 1) total += spacing_ * static_cast<float>(count - 1);
  // In a row 300 wide, children of 100 and 60 with spacing 20 total 180, so they start at 60 and
  // 180. A total wider than the row makes x negative, and the overhang is shared by both sides.
  float x = (rect().w - total) / 2;
  for (const auto& c : children()) {
    if (!c->visible()) continue;
    const Vec2 s = c->min_size();
    c->set_rect({x, (rect().h - s.y) / 2, s.x, s.y});
    x += s.x + spacing_;
  }
}

void Column::layout() {
  float y = 0;
  for (const auto& c : children()) {
    if (!c->visible()) continue;
    const Vec2 s = c->min_size();
    c->set_rect({(rect().w - s.x) / 2, y, s.x, s.y});
    y += s.y + spacing_;
  }
}

void Grid::layout() {
  Vec2 cell{0, 0};
  int count = 0;
  for (const auto& c : children()) {
    if (!c->visible()) continue;
    cell.x = std::max(cell.x, c->min_size().x);
    cell.y = std::max(cell.y, c->min_size().y);
    ++count;
  }
  if (count == 0 || columns_ <= 0) return;
  const int cols = std::min(columns_, count);
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, the seventh alone at the left of
  // the last. With only 2 children, cols is 2, so the centring ignores the empty column.
  const int rows = (count + columns_ - 1) / columns_;
  const float w = static_cast<float>(cols) * cell.x + static_cast<float>(cols - 1) * hgap_;
  const float h = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * vgap_;
  const float x0 = (rect().w - w) / 2;
  const float y0 = (rect().h - h) / 2;
  int i = 0;
  for (const auto& c : children()) {
    if (!c->visible()) continue;
    const auto col = static_cast<float>(i % columns_);
    const auto row = static_cast<float>(i / columns_);
    // Each child keeps its own size, centred in its cell: were it stretched to the cell, that
    // size would become its own and the cells could never shrink again.
    const Vec2 s = c->min_size();
    c->set_rect({x0 + col * (cell.x + hgap_) + (cell.x - s.x) / 2,
                 y0 + row * (cell.y + vgap_) + (cell.y - s.y) / 2, s.x, s.y});
    ++i;
  }
}

}  // namespace engine
