// The settings file beside the save: what it keeps, what a damaged one costs, and the keys
// the window hands to the game.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/keyboard.hpp"
#include "platform/settings_file.hpp"
#include "platform_fixture.hpp"

namespace {

using platform::Settings;
using platform::SettingsFile;
using platform::WindowPlacement;

TEST(SettingsFile, KeepsTheSoundAndTheWindowAcrossRuns) {
  const platform_test::TempRoot dir;
  {
    // The first object goes out of scope before the second is built, so what the second reports
    // can only have come from the file.
    SettingsFile first(dir.path());
    EXPECT_EQ(first.settings(), Settings{});  // no file yet: sound on, the window placed anew
    ASSERT_TRUE(first.set_sound(false));
    // A negative x is a legal place, since a desktop can extend left of its origin; only the size
    // has to be positive.
    ASSERT_TRUE(first.set_window({-40, 25, 600, 1000, true}));
  }
  const SettingsFile second(dir.path());
  EXPECT_FALSE(second.settings().sound);
  EXPECT_EQ(second.settings().window, (WindowPlacement{-40, 25, 600, 1000, true}));
  // Nothing of the save's: the file is its own, and no temporary is left behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "data.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.txt.tmp"));
}

// Each row goes straight through settings_from_text, with no file involved, and both settings are
// checked every time. So "sound maybe" has to leave the sound at its default of on while the
// window line after it is still read.
TEST(SettingsFile, ADamagedLineCostsOnlyItsOwnSetting) {
  struct Case {
    const char* text;
    bool sound;
    // Empty when no window line could be used. A separate "fullscreen on" line sets the last
    // member of the placement, which is false without it.
    std::optional<WindowPlacement> window;
  };
  // A window line needs exactly four numbers in range: three, five, a width of 0 and a width of
  // 999999 each lose the window but keep "sound off". The same strictness holds for sound, where
  // the extra word in "sound off extra" voids the line and leaves the sound on.
  const Case cases[] = {
      {"sound off\nwindow 10 20 540 960\nfullscreen on\n", false,
       WindowPlacement{10, 20, 540, 960, true}},
      {"sound maybe\nwindow 10 20 540 960\n", true, WindowPlacement{10, 20, 540, 960, false}},
      {"sound off\nwindow 10 20 540\n", false, std::nullopt},
      {"sound off\nwindow 10 20 0 960\n", false, std::nullopt},
      {"sound off\nwindow 10 20 540 960 7\n", false, std::nullopt},
      {"sound off\nwindow 10 20 999999 960\n", false, std::nullopt},
      {"# only a comment\n\n", true, std::nullopt},
      {"\xff\xfe garbage \x01\nsound off\n", false, std::nullopt},
      {"sound off extra\n", true, std::nullopt},
  };
  for (const Case& c : cases) {
    const Settings s = platform::settings_from_text(c.text);
    EXPECT_EQ(s.sound, c.sound) << c.text;
    EXPECT_EQ(s.window, c.window) << c.text;
  }
}

TEST(SettingsFile, AFileThatCannotBeWrittenLeavesTheSettingForThisRun) {
  const platform_test::TempRoot dir;
  SettingsFile settings(dir.path() / "missing-folder");
  // The result tells whether the file was written, not whether the setting changed: it is false
  // here, yet the next line finds the sound off in memory.
  EXPECT_FALSE(settings.set_sound(false));
  EXPECT_FALSE(settings.settings().sound);
  EXPECT_FALSE(settings.set_window({0, 0, -5, 100}));  // a nonsense place is refused outright
  // In this folder set_window would return false for a good place too, so the empty window is what
  // shows that the negative width was refused before being stored.
  EXPECT_FALSE(settings.settings().window);
}

// What may lie at the settings' name costs the defaults and one line naming the file: no hang,
// no link followed, no reading without end.
TEST(SettingsFile, WhatIsNotASmallRegularFileGivesTheDefaultsAtOnce) {
  const platform_test::TempRoot dir;
  const auto file = dir.path() / SettingsFile::kName;
  // Holds "sound off", which differs from the default, so following the link to it would show up
  // when the settings are compared.
  const auto kept = dir.path() / "kept.txt";
  {
    std::ofstream out(kept);
    out << "sound off\n";
  }
  const struct {
    const char* what;
    // Puts the thing at the settings' name. An ASSERT inside one of these lambdas leaves only the
    // lambda, not the test.
    std::function<void()> make;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
      {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
      {"a link to a good file", [&] { std::filesystem::create_symlink(kept, file); }},
      {"a folder", [&] { std::filesystem::create_directory(file); }},
      {"a gibibyte",
       [&] {
         // Creates an empty file and then stretches it to 1 << 30 bytes, so the test never has to
         // write a gibibyte itself.
         std::ofstream(file).close();
         std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    // The clock runs around the constructor alone, because that is where the file is read. Opening
    // a FIFO for reading normally blocks until a writer comes, and reading /dev/zero never reaches
    // an end.
    const auto begun = std::chrono::steady_clock::now();
    const SettingsFile settings(dir.path());
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
    EXPECT_EQ(settings.settings(), Settings{});
    EXPECT_NE(settings.problem().find(file.string()), std::string::npos) << settings.problem();
    EXPECT_EQ(settings.problem().find('\n'), std::string::npos);
    // Frees the name for the next case, as mkfifo and create_symlink fail on a name already taken.
    // remove_all deletes a link itself and not its target, so kept.txt survives.
    std::filesystem::remove_all(file);
  }
  // With nothing at the name, the defaults come without a complaint: an absent file is the normal
  // first run, not a problem to report.
  const SettingsFile none(dir.path());
  EXPECT_EQ(none.problem(), "");
}

// A link planted where older builds put their temporary, or at the file itself, is never
// written through: the file outside the folder stays as it was.
TEST(SettingsFile, WritingNeverFollowsALink) {
  const platform_test::TempRoot dir;
  const platform_test::TempRoot outside;
  const auto victim = outside.path() / "victim";
  {
    std::ofstream out(victim);
    out << "precious";
  }
  // First round: the link sits at the temporary's name, and the save must succeed without passing
  // through it.
  std::filesystem::create_symlink(victim, dir.path() / "settings.txt.tmp");
  {
    SettingsFile settings(dir.path());
    ASSERT_TRUE(settings.set_sound(false));
  }
  // Second round: the first save left a regular file at this name, which has to go before a link
  // can be created there.
  std::filesystem::remove(dir.path() / SettingsFile::kName);
  std::filesystem::create_symlink(victim, dir.path() / SettingsFile::kName);
  {
    SettingsFile settings(dir.path());
    ASSERT_TRUE(settings.set_sound(false));
  }
  std::ifstream in(victim);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "precious");
  // symlink_status looks at the name itself. Plain status would follow a surviving link and report
  // the victim as a regular file.
  EXPECT_TRUE(std::filesystem::is_regular_file(
      std::filesystem::symlink_status(dir.path() / SettingsFile::kName)));
  EXPECT_FALSE(SettingsFile(dir.path()).settings().sound);
}

TEST(Keyboard, KeysAreReadAsTheGameNamesThem) {
  using Tipo = pictolex::Tecla::Tipo;
  struct Case {
    const char* name;
    // Empty for a key that exists but means nothing to the game, such as Tab.
    std::optional<Tipo> tipo;
    // 0 where the key is not a letter; the letter is then not compared. Letters are expected in
    // upper case, even for "z".
    char letra;
  };
  const Case cases[] = {
      {"A", Tipo::letra, 'A'},      {"z", Tipo::letra, 'Z'},
      {"Q", Tipo::letra, 'Q'},      {"Backspace", Tipo::borrar, 0},
      {"Return", Tipo::aceptar, 0}, {"Keypad Enter", Tipo::aceptar, 0},
      {"Space", Tipo::aceptar, 0},  {"Escape", Tipo::atras, 0},
      {"AC Back", Tipo::atras, 0},  {"Tab", std::nullopt, 0},
      {"5", std::nullopt, 0},       {"F11", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const auto key = platform::key_named(c.name);
    ASSERT_TRUE(key) << c.name;
    // Two steps: key_named turns the name into a key, and tecla_for turns the key into the game's
    // input or nothing.
    const auto tecla = platform::tecla_for(*key);
    ASSERT_EQ(tecla.has_value(), c.tipo.has_value()) << c.name;
    // Past the check above, no tecla means none was expected; otherwise c.tipo holds a value and
    // can be dereferenced below.
    if (!tecla) continue;
    EXPECT_EQ(tecla->tipo, *c.tipo) << c.name;
    if (c.letra != 0) {
      EXPECT_EQ(tecla->letra, c.letra) << c.name;
    }
  }
  // F11 gives no tecla in the table above, yet it is recognised here as the full-screen key.
  EXPECT_TRUE(platform::toggles_fullscreen(*platform::key_named("F11")));
  EXPECT_FALSE(platform::key_named("NoSuchKey"));
}

}  // namespace
