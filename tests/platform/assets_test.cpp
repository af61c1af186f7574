/*
 * Checks how asset paths are joined to a root, how files are read through it, and how the root is
 * found by climbing from a starting folder. The reading and searching tests work on real files in
 * a temporary directory from the shared fixture: they write through root_, then read back through
 * assets_ or search from a folder below it. The path tests touch no asset files and compare
 * strings only.
 */
#include "platform/assets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform_fixture.hpp"

namespace {

using platform_test::PlatformTest;
using platform_test::write_file;

using AssetsTest = PlatformTest;

TEST_F(AssetsTest, ReadsWholeFilesThroughTheRootByteForByte) {
  std::string bytes = "id\tword\n";
  // The explicit length matters: the literal starts with a zero byte, so without it the string
  // would be empty.
  bytes += std::string("\0\xff\x01", 3);
  bytes += std::string(40000, 'x');  // longer than one read buffer
  write_file(root_.file("assets/catalog.tsv"), bytes);
  EXPECT_EQ(assets_.read("assets/catalog.tsv"), bytes);
}

TEST_F(AssetsTest, EmptyAndMissingFilesDiffer) {
  write_file(root_.file("assets/empty.txt"), "");
  // An empty file gives an engaged optional holding "", while a missing one gives nullopt.
  EXPECT_EQ(assets_.read("assets/empty.txt"), std::string());
  EXPECT_EQ(assets_.read("assets/missing.txt"), std::nullopt);
}

TEST(AssetsPath, JoinsRootAndResourcePath) {
  EXPECT_EQ(platform::Assets("/data/game").full_path("assets/a.png"), "/data/game/assets/a.png");
  EXPECT_EQ(platform::Assets("/data/game/").full_path("assets/a.png"), "/data/game/assets/a.png");
  // An empty root leaves paths relative: on Android SDL then reads from inside the package.
  EXPECT_EQ(platform::Assets("").full_path("assets/a.png"), "assets/a.png");
}

TEST(AssetsPath, TheRootIsNamedAsAnAbsoluteFolder) {
  // Relative roots resolve against the working directory, which varies by machine, so the expected
  // values are built from it.
  const auto here = std::filesystem::current_path();
  EXPECT_EQ(platform::Assets("").root_folder(), here.string());
  EXPECT_EQ(platform::Assets("res/./game/").root_folder(), (here / "res/game").string());
  EXPECT_EQ(platform::Assets("/data/game").root_folder(), "/data/game");
}

// The resource root is looked for beside the executable and up to three levels above it.
struct RootCase {
  const char* base;  // relative to the temporary directory that holds assets/catalog.tsv
  bool found;
};

// GoogleTest finds this by argument type and prints the folder in failures instead of raw bytes.
void PrintTo(const RootCase& c, std::ostream* os) {
  *os << c.base;
}

class FindResourceRoot : public PlatformTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(FindResourceRoot, FindsTheCatalogWithinThreeParents) {
  write_file(root_.file("assets/catalog.tsv"), "x");
  const auto base = root_.path() / GetParam().base;
  std::filesystem::create_directories(base);
  const std::string got = platform::find_resource_root(base.string() + "/", "FALLBACK");
  if (GetParam().found) {
    // Compares the directories themselves, so a result spelled differently, say with "..", still
    // matches.
    EXPECT_TRUE(std::filesystem::equivalent(got, root_.path())) << got;
  } else {
    EXPECT_EQ(got, "FALLBACK");
  }
}

// "build/release/src/" is exactly three levels down and "a/b/c/d" four, one too many.
INSTANTIATE_TEST_SUITE_P(Levels, FindResourceRoot,
                         ::testing::Values(RootCase{".", true}, RootCase{"bin", true},
                                           RootCase{"build/release/src/", true},
                                           RootCase{"a/b/c/d", false}),
                         [](const auto& info) {
                           // Three cases share the "found_" prefix, so the index keeps the test
                           // names unique.
                           return std::string(info.param.found ? "found_" : "too_deep_") +
                                  std::to_string(info.index);
                         });

TEST(FindResourceRootEmpty, NoBasePathGivesTheFallback) {
  EXPECT_EQ(platform::find_resource_root("", "SRC"), "SRC");
}

}  // namespace
