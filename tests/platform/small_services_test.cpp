// The small platform services: the data directory, the URL openers and the bounded cache.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/data_directory.hpp"
#include "platform/lru_cache.hpp"
#include "platform/url_opener.hpp"
#include "platform_fixture.hpp"

namespace {

TEST(DataDirectory, IsTheGamesFolderUnderTheUserDataHome) {
  const platform_test::TempRoot home;
  const char* old = SDL_getenv("XDG_DATA_HOME");
  // Copied at once, since changing the variable may invalidate the pointer that SDL_getenv
  // returned.
  const std::string saved = old != nullptr ? old : "";
  SDL_setenv("XDG_DATA_HOME", home.path().string().c_str(), 1);
  const std::filesystem::path dir = platform::data_directory();
  // Put back before the first assertion, because a failing ASSERT leaves the test immediately.
  if (old != nullptr) SDL_setenv("XDG_DATA_HOME", saved.c_str(), 1);
#if defined(__linux__)
  ASSERT_TRUE(std::filesystem::is_directory(home.path() / "Tolvane" / "Pictolex"));
  // Compares the directories themselves rather than their spelling, so a trailing separator makes
  // no difference.
  EXPECT_TRUE(std::filesystem::equivalent(dir, home.path() / "Tolvane" / "Pictolex"));
#else
  EXPECT_TRUE(std::filesystem::is_directory(dir));
#endif
}

TEST(LruCache, DropsTheLeastRecentlyUsedEntry) {
  // Room for two entries. find counts as a use: after a, b and a lookup of a, the oldest is b, so
  // adding c drops b.
  platform::LruCache<std::string, int> cache(2);
  cache.put("a", 1);
  cache.put("b", 2);
  ASSERT_NE(cache.find("a"), nullptr);  // "a" is now the most recent
  cache.put("c", 3);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.find("b"), nullptr);
  ASSERT_NE(cache.find("a"), nullptr);
  EXPECT_EQ(*cache.find("a"), 1);
  EXPECT_EQ(*cache.find("c"), 3);
}

TEST(LruCache, ReplacingAKeyKeepsOneEntry) {
  // With room for three, a size of 1 can only come from replacement, not from eviction.
  platform::LruCache<std::string, int> cache(3);
  cache.put("a", 1);
  cache.put("a", 5);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(*cache.find("a"), 5);
}

}  // namespace
