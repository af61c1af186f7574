// The runner reads a script line by line and never more than its limit of one line.
#include "app/sim/script_text.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using sim::LineRead;

TEST(ReadLine, LinesUpToTheLimitAndNoByteMoreOfALongerOne) {
  std::istringstream in("start\n\n" + std::string(8, 'a') + "\n" + std::string(9, 'b') +
                        "\nrest\nlast");
  std::string line;
  EXPECT_EQ(sim::read_line(in, line, 8), LineRead::line);
  EXPECT_EQ(line, "start");
  EXPECT_EQ(sim::read_line(in, line, 8), LineRead::line);
  EXPECT_EQ(line, "");
  EXPECT_EQ(sim::read_line(in, line, 8), LineRead::line);
  EXPECT_EQ(line, std::string(8, 'a'));
  EXPECT_EQ(sim::read_line(in, line, 8), LineRead::too_long);
  // Stopped at the limit's next byte: the rest of the long line is still unread.
  std::string after;
  std::getline(in, after);
  EXPECT_EQ(after, "");
  EXPECT_EQ(sim::read_line(in, line, 8), LineRead::line);
  EXPECT_EQ(line, "rest");
  EXPECT_EQ(sim::read_line(in, line, 8), LineRead::line);  // the last line has no end of line
  EXPECT_EQ(line, "last");
  EXPECT_EQ(sim::read_line(in, line, 8), LineRead::end);
}

}  // namespace
