#include "platform/sealed_file.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>
#include <optional>
#include <set>
#include <string>

#include "platform/scratch_dir.hpp"

namespace platform {
namespace {

using test_support::Bytes;
using test_support::read_bytes;
using test_support::write_bytes;

constexpr const char* kPass = "Tv7qLm2Rx9Kp";
const Bytes kPayload = {'n', 'i', 'v', 'e', 'l', ' ', 'H', 'O', 'U', 'S', 'E', 0, 1, 2, 3};

class SealedFileTest : public testing::Test {
 protected:
  test_support::ScratchDir dir;
  std::filesystem::path path = dir / "data.dat";
  SealedFile file{path, kPass, KdfCost::minimum()};
};

TEST_F(SealedFileTest, ReadsBackWhatItWrote) {
  ASSERT_TRUE(file.write(kPayload));
  const auto leido = file.read();
  EXPECT_EQ(leido.status, ReadStatus::ok);
  EXPECT_EQ(leido.payload, kPayload);

  SealedFile next_run(path, kPass, KdfCost::minimum());
  EXPECT_EQ(next_run.read().payload, kPayload);
  ASSERT_TRUE(file.write({}));
  const auto vacio = next_run.read();
  EXPECT_EQ(vacio.status, ReadStatus::ok);
  EXPECT_TRUE(vacio.payload.empty());
}

TEST_F(SealedFileTest, HoldsNeitherThePayloadNorThePassPhraseInTheClear) {
  ASSERT_TRUE(file.write(kPayload));
  const Bytes bytes = read_bytes(path);
  EXPECT_EQ(bytes.size(), SealedFile::kHeaderSize + kPayload.size() + 16);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "PXSAVE");
  EXPECT_FALSE(test_support::contains(bytes, "nivel"));
  EXPECT_FALSE(test_support::contains(bytes, "HOUSE"));
  EXPECT_FALSE(test_support::contains(bytes, kPass));
}

TEST_F(SealedFileTest, DerivesTheKeyOnceAndDrawsAFreshNonceForEveryWrite) {
  ASSERT_TRUE(file.write(kPayload));
  const Bytes first = read_bytes(path);
  ASSERT_TRUE(file.write(kPayload));
  const Bytes second = read_bytes(path);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(file.write(kPayload));
    ASSERT_EQ(file.read().status, ReadStatus::ok);
  }
  EXPECT_EQ(file.key_derivations(), 1);
  const auto salt = [](const Bytes& b) { return Bytes(b.begin() + 23, b.begin() + 39); };
  const auto nonce = [](const Bytes& b) { return Bytes(b.begin() + 39, b.begin() + 63); };
  EXPECT_EQ(salt(first), salt(second));
  EXPECT_NE(nonce(first), nonce(second));
  EXPECT_NE(first, second);

  // The next run derives once, from the file's salt, and keeps that key for its saves.
  SealedFile next_run(path, kPass, KdfCost::minimum());
  ASSERT_EQ(next_run.read().status, ReadStatus::ok);
  ASSERT_TRUE(next_run.write(kPayload));
  ASSERT_TRUE(next_run.write(kPayload));
  EXPECT_EQ(next_run.key_derivations(), 1);
  EXPECT_EQ(salt(read_bytes(path)), salt(first));
}

TEST_F(SealedFileTest, ReadsAFileMadeAtAnotherCostByTheCostInItsHeader) {
  ASSERT_TRUE(file.write(kPayload));
  SealedFile costly(path, kPass, KdfCost::interactive());
  EXPECT_EQ(costly.read().payload, kPayload);

  // A file from a release that derived at the interactive cost still opens in today's game,
  // whose next save rewrites it at the game's own cost, so later starts derive cheaply.
  SealedFile old_release(dir / "old.dat", kPass, KdfCost::interactive());
  ASSERT_TRUE(old_release.write(kPayload));
  SealedFile game(dir / "old.dat", kPass, KdfCost::game());
  EXPECT_EQ(game.read().payload, kPayload);
  ASSERT_TRUE(game.write(kPayload));
  EXPECT_EQ(game.key_derivations(), 2);
  const Bytes rewritten = read_bytes(dir / "old.dat");
  EXPECT_EQ(rewritten[7], KdfCost::game().opslimit);
  SealedFile next_start(dir / "old.dat", kPass, KdfCost::game());
  EXPECT_EQ(next_start.read().payload, kPayload);
}

// A record the size of a catalog ten times the shipped one: a short beginning that every move
// changes and a long repetitive end (the level order).
Bytes large_record(std::uint8_t move) {
  Bytes b;
  for (int i = 0; i < 300; ++i) b.push_back(static_cast<std::uint8_t>(move + i));
  for (int i = 0; b.size() < 700'000; ++i) {
    const std::string entry = "{id " + std::to_string(i) + " solution HOUSE credit (c) Author " +
                              std::to_string(i % 97) + ", CC BY 4.0}";
    b.insert(b.end(), entry.begin(), entry.end());
  }
  return b;
}

TEST_F(SealedFileTest, LargePayloadsAreStoredDeflatedAndReadBackWholeAcrossRuns) {
  ASSERT_TRUE(file.write(large_record(1)));
  EXPECT_LT(read_bytes(path).size(), 350'000u);
  EXPECT_EQ(read_bytes(path)[6], 2);  // the deflated version
  for (std::uint8_t move = 2; move < 5; ++move) {
    ASSERT_TRUE(file.write(large_record(move)));
    EXPECT_EQ(file.read().payload, large_record(move));
  }
  // The next run reads the file, and its saves reuse the end deflated in it.
  SealedFile next_run(path, kPass, KdfCost::minimum());
  EXPECT_EQ(next_run.read().payload, large_record(4));
  ASSERT_TRUE(next_run.write(large_record(9)));
  SealedFile third_run(path, kPass, KdfCost::minimum());
  EXPECT_EQ(third_run.read().payload, large_record(9));

  // A payload that changes at its end is deflated anew, and a small one is sealed as it is, in
  // the first version.
  Bytes changed = large_record(9);
  changed.back() ^= 0xFF;
  ASSERT_TRUE(third_run.write(changed));
  EXPECT_EQ(SealedFile(path, kPass, KdfCost::minimum()).read().payload, changed);
  ASSERT_TRUE(third_run.write(kPayload));
  EXPECT_EQ(read_bytes(path)[6], 1);
  EXPECT_EQ(SealedFile(path, kPass, KdfCost::minimum()).read().payload, kPayload);
}

TEST_F(SealedFileTest, TellsAMissingFileFromOneItCannotOpen) {
  EXPECT_EQ(file.read().status, ReadStatus::missing);
  std::filesystem::create_directory(path);
  EXPECT_EQ(file.read().status, ReadStatus::unopenable);
}

TEST_F(SealedFileTest, RefusesEveryFileNotSealedByItWithThisPassPhrase) {
  ASSERT_TRUE(file.write(kPayload));
  const Bytes good = read_bytes(path);
  {
    SealedFile other(dir / "other.dat", "Abcdef123456", KdfCost::minimum());
    ASSERT_TRUE(other.write(kPayload));
  }
  const Bytes other_pass = read_bytes(dir / "other.dat");
  Bytes costly = good;  // an altered header must not make the reader derive for minutes
  costly[7 + 8 + 5] = 0x7F;
  const struct {
    const char* caso;
    Bytes bytes;
  } casos[] = {
      {"empty", {}},
      {"header only", Bytes(good.begin(), good.begin() + SealedFile::kHeaderSize)},
      {"one byte short", Bytes(good.begin(), good.end() - 1)},
      {"one byte more",
       [&] {
         Bytes b = good;
         b.push_back(0);
         return b;
       }()},
      {"other pass phrase", other_pass},
      {"huge memlimit", costly},
      {"plain text", Bytes(kPayload.begin(), kPayload.end())},
  };
  for (const auto& c : casos) {
    write_bytes(path, c.bytes);
    EXPECT_EQ(file.read().status, ReadStatus::damaged) << c.caso;
  }
  for (std::size_t i = 0; i < good.size(); ++i) {  // every byte, header included
    Bytes flipped = good;
    flipped[i] ^= 0x01;
    write_bytes(path, flipped);
    EXPECT_EQ(file.read().status, ReadStatus::damaged) << "flipped byte " << i;
  }
  write_bytes(path, good);
  EXPECT_EQ(file.read().payload, kPayload);
}

// Every name in the folder but the test's own.
std::set<std::string> names_in(const std::filesystem::path& dir) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.insert(e.path().filename());
  return out;
}

TEST_F(SealedFileTest, ReplacesTheFileWholeKeepsTheOneBeforeAndLeavesNoTemporary) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "the file system the web build sees under Node makes no hard links";
#endif
  ASSERT_EQ(file.prepare().status, pictolex::PrepareStatus::ready);
  ASSERT_TRUE(file.write(kPayload));
  const Bytes old = read_bytes(path);
  // A link to the old file still sees the old bytes only if the new file was renamed over
  // it rather than written into it.
  std::filesystem::create_hard_link(path, dir / "old.link");
  const Bytes nuevo = {'n', 'e', 'w'};
  ASSERT_TRUE(file.write(nuevo));
  EXPECT_EQ(read_bytes(dir / "old.link"), old);
  EXPECT_EQ(file.read().payload, nuevo);
  EXPECT_EQ(read_bytes(dir / "data.dat.prev"), old);  // renamed, not copied
  EXPECT_EQ(std::filesystem::hard_link_count(dir / "old.link"), 2u);
  EXPECT_EQ(file.read(pictolex::Generation::previous).payload, kPayload);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"data.dat", "data.dat.prev", "old.link"}));
}

// What others may have left at the names a save is written under: a link to a file of the
// player's, a stale temporary anyone may write, a folder. None is followed or reused.
TEST_F(SealedFileTest, NeverFollowsOrReusesWhatIsLeftAtTheTemporaryNames) {
  const Bytes victim = {'k', 'e', 'e', 'p'};
  write_bytes(dir / "victim", victim);
  std::filesystem::create_symlink(dir / "victim", dir / "data.dat.tmp");
  std::filesystem::create_symlink(dir / "victim", dir / "data.dat.tmp-aaaaaaaaaaaa");
  write_bytes(dir / "data.dat.tmp-bbbbbbbbbbbb", Bytes(100000, 0xAB));
  std::filesystem::permissions(dir / "data.dat.tmp-bbbbbbbbbbbb", std::filesystem::perms(0666));
  std::filesystem::create_directory(dir / "data.dat.tmp-cccccccccccc");
  const mode_t old_mask = ::umask(0);  // the mode must not depend on the caller's mask
  ASSERT_EQ(file.prepare().status, pictolex::PrepareStatus::ready);
  const bool written = bool(file.write(kPayload));
  ::umask(old_mask);
  ASSERT_TRUE(written);

  EXPECT_EQ(read_bytes(dir / "victim"), victim);
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0600));
  EXPECT_EQ(file.read().payload, kPayload);
  // The stale temporaries are gone (the links themselves, not what they point at); the
  // folder, which a save never removes, stays.
  EXPECT_EQ(names_in(dir.path()),
            (std::set<std::string>{"data.dat", "data.dat.tmp-cccccccccccc", "victim"}));
}

TEST_F(SealedFileTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  ASSERT_EQ(file.prepare().status, pictolex::PrepareStatus::ready);
  ASSERT_TRUE(file.write(kPayload));
  const Bytes good = read_bytes(path);
  {
    // As a full disk: writes past 1000 bytes fail.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const auto failed = file.write(Bytes(5000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error->reason, "the save file is far too big");
    EXPECT_NE(failed.error->detail.find("writing " + (dir / "data.dat.tmp-").string()),
              std::string::npos)
        << failed.error->detail;
  }
  EXPECT_EQ(read_bytes(path), good);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"data.dat"}));

  SealedFile nowhere(dir / "missing" / "data.dat", kPass, KdfCost::minimum());
  const auto missing = nowhere.write(kPayload);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error->reason, "the save folder is missing");

  SealedFile no_folder("data.dat", kPass, KdfCost::minimum());  // the system offered none
  EXPECT_EQ(no_folder.prepare().status, pictolex::PrepareStatus::unusable);
  const auto none = no_folder.write(kPayload);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error->reason, "the system gave the game no folder to save in");
  EXPECT_FALSE(std::filesystem::exists("data.dat"));
}

// A write is acknowledged only when the next start would read it back: one the reader refuses
// as too big is refused at once, saying so, with the stored file kept.
TEST_F(SealedFileTest, NeverAcknowledgesAWriteItWouldNotReadBack) {
  ASSERT_EQ(file.prepare().status, pictolex::PrepareStatus::ready);
  ASSERT_TRUE(file.write(kPayload));
  std::mt19937 random(7);
  Bytes noise(SealedFile::kMaxSize - 1000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  const struct {
    const char* what;
    Bytes payload;
    bool stored;
  } cases[] = {
      {"at the largest size, deflated small", Bytes(SealedFile::kMaxSize, 'a'), true},
      {"one byte over it, deflated small", Bytes(SealedFile::kMaxSize + 1, 'a'), false},
      {"under it, but sealed over it", std::move(noise), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes before = read_bytes(path);
    const auto written = file.write(c.payload);
    EXPECT_EQ(written.ok(), c.stored);
    SealedFile next_run(path, kPass, KdfCost::minimum());
    const auto back = next_run.read();
    ASSERT_EQ(back.status, ReadStatus::ok);
    if (written) {
      EXPECT_TRUE(back.payload == c.payload);
    } else {
      EXPECT_EQ(written.error->reason, "the saved game has grown too big to store");
      EXPECT_EQ(read_bytes(path), before);
    }
  }
}

// None of these may hang the start-up, be followed, or count as a damaged save.
TEST_F(SealedFileTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  auto reading = std::async(std::launch::async, [this] { return file.read(); });
  if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "reading a FIFO blocks";
    const int unblock = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (unblock >= 0) ::close(unblock);
  }
  EXPECT_EQ(reading.get().status, ReadStatus::unopenable);

  std::filesystem::remove(path);
  SealedFile elsewhere(dir / "elsewhere.dat", kPass, KdfCost::minimum());
  ASSERT_TRUE(elsewhere.write(kPayload));
  std::filesystem::create_symlink(dir / "elsewhere.dat", path);
  const auto link = file.read();
  EXPECT_EQ(link.status, ReadStatus::unopenable);
  EXPECT_EQ(link.error.reason, "the save file is a link, not a file");

  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  const auto folder = file.read();
  EXPECT_EQ(folder.status, ReadStatus::unopenable);
  EXPECT_EQ(folder.error.reason, "the save file is not a regular file");
}

TEST_F(SealedFileTest, OneRunAtATimeHoldsTheFolder) {
  std::optional<SealedFile> first(std::in_place, path, kPass, KdfCost::minimum());
  ASSERT_EQ(first->prepare().status, pictolex::PrepareStatus::ready);
  const auto claim = file.prepare();
  EXPECT_EQ(claim.status, pictolex::PrepareStatus::in_use);
  EXPECT_EQ(claim.error.reason, "the game is already running");
  // Another process is refused the same way.
  const pid_t child = ::fork();
  if (child == 0) {
    SealedFile other(path, kPass, KdfCost::minimum());
    ::_exit(other.prepare().status == pictolex::PrepareStatus::in_use ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  first.reset();  // that run ended
  EXPECT_EQ(file.prepare().status, pictolex::PrepareStatus::ready);
}

// The folder removed and made again while a run holds it: a second run may start on the new
// folder, and then the first writes nothing there, saying why.
TEST_F(SealedFileTest, AFolderMadeAgainIsNeverWrittenWhileAnotherRunHoldsIt) {
  ASSERT_EQ(file.prepare().status, pictolex::PrepareStatus::ready);
  ASSERT_TRUE(file.write(kPayload));
  std::filesystem::remove_all(dir.path());
  std::filesystem::create_directory(dir.path());
  {
    SealedFile second(path, kPass, KdfCost::minimum());
    ASSERT_EQ(second.prepare().status, pictolex::PrepareStatus::ready);
    ASSERT_TRUE(second.write(Bytes{'s', 'e', 'c', 'o', 'n', 'd'}));
    const Bytes seconds = read_bytes(path);
    const auto refused = file.write(kPayload);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error->reason, "another run of the game is using the save folder");
    EXPECT_EQ(read_bytes(path), seconds);
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"data.dat"}));
  }
  // Not even once that run has ended: what it saved there is the newer game.
  const Bytes seconds = read_bytes(path);
  EXPECT_FALSE(file.write(kPayload));
  EXPECT_EQ(read_bytes(path), seconds);
}

TEST_F(SealedFileTest, SetsAsideUnderTheNextFreeNameAndNeverOverwrites) {
  EXPECT_FALSE(file.set_aside());  // nothing to move
  const std::string names[] = {"data.dat.unreadable", "data.dat.unreadable.1",
                               "data.dat.unreadable.2"};
  for (int i = 0; i < 3; ++i) {
    write_bytes(path, Bytes(std::size_t(i) + 1, 'a'));
    const auto moved = file.set_aside();
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved, dir / names[i]);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(read_bytes(dir / names[i]).size(), std::size_t(i) + 1);
}

TEST(SealedFileWipe, ClearsTheSecret) {
  std::string secret = "Tv7qLm2Rx9Kp";
  const char* chars = secret.data();
  wipe(secret);
  EXPECT_TRUE(secret.empty());
  EXPECT_EQ(std::string(chars, 12), std::string(12, '\0'));
}

}  // namespace
}  // namespace platform
