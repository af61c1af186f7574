#include "platform/save_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "platform/unique_fd.hpp"

namespace platform {

namespace {

constexpr const char* kPrevious = ".prev";
constexpr const char* kTemporary = ".tmp-";
constexpr const char* kLegacyTemporary = ".tmp";  // the one shared name older builds used
constexpr int kTemporaryTries = 16;
constexpr int kAsideNames = 10000;

int open_file(const std::filesystem::path& p, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::open(p.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool write_all(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (w == 0) {
      errno = EIO;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Reads to the end: false on an error, or when the file holds more than max bytes.
bool read_to_end(int fd, std::vector<std::uint8_t>& out, std::size_t max) {
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (r == 0) return true;
    if (out.size() + static_cast<std::size_t>(r) > max) {
      errno = EFBIG;
      return false;
    }
    out.insert(out.end(), buffer, buffer + r);
  }
}

std::string random_suffix() {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device rd;
  std::string out;
  for (int i = 0; i < 12; ++i) out += kDigits[rd() % (sizeof kDigits - 1)];
  return out;
}

// Renames without ever replacing the target: EEXIST when it is taken.
int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
#if defined(__GLIBC__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A hard link fails when the name is taken; the old name goes only once the new one holds.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  return errno;
}

}  // namespace

std::string plain_reason(int err) {
  switch (err) {
    case ENOSPC:
      return "the disk is full";
#ifdef EDQUOT
    case EDQUOT:
      return "the disk quota is used up";
#endif
    case EROFS:
      return "the save folder is read-only";
    case EACCES:
    case EPERM:
      return "the game is not allowed to use its save folder";
    case ENOENT:
    case ENOTDIR:
      return "the save folder is missing";
    case EIO:
      return "the disk reported an error";
    case EMFILE:
    case ENFILE:
      return "too many files are open";
    case ELOOP:
      return "the save file is a link, not a file";
    case EFBIG:
      return "the save file is far too big";
    default:
      return std::string("the system said: ") + std::strerror(err);
  }
}

SaveFiles::SaveFiles(std::filesystem::path path, bool keep_previous)
    : path_(std::move(path)), keep_previous_(keep_previous) {}

SaveFiles::~SaveFiles() {
  if (dir_fd_ >= 0) ::close(dir_fd_);  // and with it the lock
}

std::filesystem::path SaveFiles::path_of(Generation generation) const {
  if (generation == Generation::current) return path_;
  auto p = path_;
  p += kPrevious;
  return p;
}

std::optional<StoreError> SaveFiles::no_folder() const {
  if (!path_.parent_path().empty()) return std::nullopt;
  return StoreError{"the system gave the game no folder to save in",
                    "no data directory for " + path_.string()};
}

StoreError SaveFiles::error(const char* step, const std::filesystem::path& file, int err) const {
  return {plain_reason(err), std::string(step) + " " + file.string() + ": " + std::strerror(err)};
}

namespace {

// Takes the folder's lock without waiting: 0, or the error (EWOULDBLOCK when it is held).
int lock_folder(int dir_fd) {
  int locked = 0;
  do {
    locked = ::flock(dir_fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  return locked == 0 ? 0 : errno;
}

const char* const kInUse = "the game is already running";

}  // namespace

PrepareResult SaveFiles::prepare() {
  using pictolex::PrepareStatus;
  if (auto e = no_folder()) return {PrepareStatus::unusable, *e};
  const auto dir = path_.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (dir_fd_ < 0) dir_fd_ = open_file(dir, O_RDONLY | O_DIRECTORY);
  if (dir_fd_ < 0) return {PrepareStatus::unusable, error("opening the folder", dir, errno)};
  const int err = lock_folder(dir_fd_);
  if (err == EWOULDBLOCK) {
    ::close(dir_fd_);
    dir_fd_ = -1;
    return {PrepareStatus::in_use, {kInUse, "another run of the game is using " + dir.string()}};
  }
  // A file system without locks: go on unguarded rather than not at all, but then another
  // run's temporaries may be in use.
  if (err != 0) return {};
  locked_ = true;
  remove_stale_temporaries();
  return {};
}

// The lock is held on the folder that was opened; when the folder at the path is no longer
// that one (removed and made again, or moved), the new one is locked before it is written to,
// as another run may have started on it since. Once another run has been seen holding it,
// this one never writes again: what that run saved is the newer game.
std::optional<StoreError> SaveFiles::still_locked() {
  if (taken_) return taken_;
  const auto dir = path_.parent_path();
  struct stat now {};
  struct stat held {};
  if (::stat(dir.c_str(), &now) != 0) return error("opening the folder", dir, errno);
  if (::fstat(dir_fd_, &held) == 0 && held.st_dev == now.st_dev && held.st_ino == now.st_ino) {
    return std::nullopt;
  }
  UniqueFd fresh(open_file(dir, O_RDONLY | O_DIRECTORY));
  if (!fresh.valid()) return error("opening the folder", dir, errno);
  const int err = lock_folder(fresh.get());
  if (err == EWOULDBLOCK) {
    taken_ =
        StoreError{"another run of the game is using the save folder",
                   dir.string() + " was made anew while the game ran, and another run holds it"};
    return taken_;
  }
  if (err != 0) return error("locking the folder", dir, err);
  ::close(dir_fd_);
  dir_fd_ = fresh.release();
  return std::nullopt;
}

void SaveFiles::remove_stale_temporaries() const {
  const std::string name = path_.filename().string();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(path_.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string other = it->path().filename().string();
    const bool temporary =
        other.rfind(name + kTemporary, 0) == 0 || other == name + kLegacyTemporary;
    if (!temporary) continue;
    std::error_code kind_ec;
    const auto kind = std::filesystem::symlink_status(it->path(), kind_ec).type();
    // A link is unlinked itself, never what it points at; a folder there is left alone.
    if (kind == std::filesystem::file_type::regular ||
        kind == std::filesystem::file_type::symlink) {
      ::unlink(it->path().c_str());
    }
  }
}

WriteResult SaveFiles::replace(std::span<const std::uint8_t> bytes) {
  if (auto e = no_folder()) return {*e};
  if (locked_) {
    if (auto e = still_locked()) return {*e};
  }
  std::filesystem::path tmp;
  int made = -1;
  for (int attempt = 0; attempt < kTemporaryTries && made < 0; ++attempt) {
    tmp = path_;
    tmp += kTemporary + random_suffix();
    made = open_file(tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (made < 0 && errno != EEXIST) break;
  }
  if (made < 0) return {error("creating", tmp, errno)};
  UniqueFd fd(made);
  const auto give_up = [&](const char* step) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return WriteResult{error(step, tmp, err)};
  };
  if (!write_all(fd.get(), bytes.data(), bytes.size())) return give_up("writing");
  if (::fsync(fd.get()) != 0) return give_up("flushing");
  if (!fd.close()) return give_up("closing");
  // The file it replaces becomes the previous generation; when there is none yet (a first
  // save, or it was set aside) the rename fails and the previous generation stays as it is.
  if (keep_previous_) ::rename(path_.c_str(), path_of(Generation::previous).c_str());
  if (::rename(tmp.c_str(), path_.c_str()) != 0) return give_up("renaming");
  // Makes the renames durable. Some file systems refuse to flush a folder; the new file is in
  // place either way, so that is not a failed write.
  if (dir_fd_ >= 0) {
    ::fsync(dir_fd_);
  } else {
    UniqueFd dir(open_file(path_.parent_path(), O_RDONLY | O_DIRECTORY));
    if (dir.valid()) ::fsync(dir.get());
  }
  return {};
}

FileBytes SaveFiles::read(Generation generation, std::size_t max_size) const {
  const auto file = path_of(generation);
  if (auto e = no_folder()) return {ReadStatus::unopenable, {}, *e};
  // Non-blocking, so a FIFO put there cannot hang the start-up waiting for a writer.
  UniqueFd fd(open_file(file, O_RDONLY | O_NONBLOCK | O_NOFOLLOW));
  if (!fd.valid()) {
    // No file, or not even its folder: nothing is stored.
    if (errno == ENOENT || errno == ENOTDIR) return {ReadStatus::missing, {}, {}};
    return {ReadStatus::unopenable, {}, error("opening", file, errno)};
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0)
    return {ReadStatus::unopenable, {}, error("examining", file, errno)};
  if (!S_ISREG(st.st_mode)) {
    return {ReadStatus::unopenable,
            {},
            {"the save file is not a regular file", file.string() + " is not a regular file"}};
  }
  if (static_cast<std::uintmax_t>(st.st_size) > max_size) return {ReadStatus::damaged, {}, {}};
  FileBytes out{ReadStatus::ok, {}, {}};
  out.bytes.reserve(static_cast<std::size_t>(st.st_size));
  if (!read_to_end(fd.get(), out.bytes, max_size)) {
    if (errno == EFBIG) return {ReadStatus::damaged, {}, {}};
    return {ReadStatus::unopenable, {}, error("reading", file, errno)};
  }
  return out;
}

std::optional<std::filesystem::path> SaveFiles::set_aside(Generation generation) {
  if (no_folder()) return std::nullopt;
  const auto from = path_of(generation);
  for (int n = 0; n < kAsideNames; ++n) {
    auto target = from;
    target += n == 0 ? std::string(".unreadable") : ".unreadable." + std::to_string(n);
    const int err = rename_no_replace(from, target);
    if (err == 0) return target;
    if (err != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace platform
