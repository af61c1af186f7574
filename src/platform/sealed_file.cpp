#include "platform/sealed_file.hpp"

#include <sodium.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace platform {

namespace {

constexpr std::uint8_t kMagic[6] = {'P', 'X', 'S', 'A', 'V', 'E'};
// Version 1 seals the payload as it is; version 2 seals it deflated (see Deflated below).
constexpr std::uint8_t kVersionPlain = 1;
constexpr std::uint8_t kVersionDeflated = 2;
// Below this a payload is sealed as it is: writing its bytes costs less than squeezing them.
constexpr std::size_t kDeflateFrom = 512 * 1024;
constexpr std::size_t kSaltSize = crypto_pwhash_SALTBYTES;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::size_t kOffsetOps = 7;
constexpr std::size_t kOffsetMem = 15;
constexpr std::size_t kOffsetSalt = 23;
constexpr std::size_t kOffsetNonce = kOffsetSalt + kSaltSize;
static_assert(kSaltSize == 16 && kNonceSize == 24);
static_assert(kOffsetNonce + kNonceSize == SealedFile::kHeaderSize);
constexpr std::size_t kMaxFileSize = SealedFile::kMaxSize;

void put_u64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint64_t get_u64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t{p[i]} << (8 * i);
  return v;
}

// One raw deflate stream (no header, no checksum: the seal authenticates) of `in`, appended
// to `out`, ended with `flush`: Z_FULL_FLUSH leaves it open and independent of what went
// before, so another stream's output may follow it; Z_FINISH closes it.
bool deflate_into(std::span<const std::uint8_t> in, int flush, std::vector<std::uint8_t>& out) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  const std::size_t start = out.size();
  out.resize(start + deflateBound(&z, in.size()) + 16);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data() + start;
  z.avail_out = static_cast<uInt>(out.size() - start);
  const int r = deflate(&z, flush);
  const bool ok = (flush == Z_FINISH ? r == Z_STREAM_END : r == Z_OK) && z.avail_in == 0;
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return ok;
}

bool inflate_exactly(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int r = inflate(&z, Z_FINISH);
  const bool ok = r == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
  inflateEnd(&z);
  return ok;
}

bool cost_in_bounds(KdfCost c) {
  // Both bounds stay within what a phone can afford, so an altered header cannot make the
  // start-up derive for minutes or allocate gigabytes.
  return c.opslimit >= crypto_pwhash_OPSLIMIT_MIN &&
         c.opslimit <= crypto_pwhash_OPSLIMIT_INTERACTIVE &&
         c.memlimit >= crypto_pwhash_MEMLIMIT_MIN &&
         c.memlimit <= crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

}  // namespace

// Bytes that must not linger: kept out of swap where the system allows, wiped when freed.
class SealedFile::Secret {
 public:
  explicit Secret(std::size_t size) : size_(size), data_(sodium_malloc(size == 0 ? 1 : size)) {}
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  ~Secret() { sodium_free(data_); }  // zeroes before freeing
  [[nodiscard]] bool valid() const { return data_ != nullptr; }
  [[nodiscard]] unsigned char* data() { return static_cast<unsigned char*>(data_); }
  [[nodiscard]] std::size_t size() const { return size_; }

 private:
  std::size_t size_;
  void* data_;
};

void wipe(std::string& secret) {
  sodium_memzero(secret.data(), secret.size());
  secret.clear();
}

// A version 2 payload: its length, the length S of an end deflated on its own and that part's
// deflated length C (64-bit little-endian each), then one raw deflate stream whose last C
// bytes hold the payload's last S bytes. A record's level order comes last and rarely
// changes, so a save deflates only the few kilobytes before it and reuses the rest, even the
// part read from the file at start-up.
struct SealedFile::Deflated {
  static constexpr std::size_t kHeader = 24;
  static constexpr std::size_t kHead = 16 * 1024;  // what a move may change, with room to spare

  std::vector<std::uint8_t> suffix;           // the payload's last S bytes
  std::vector<std::uint8_t> deflated_suffix;  // their deflated form, C bytes

  // The sealed form of payload, put in out.
  bool pack(std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& out) {
    const bool same_end = !suffix.empty() && payload.size() >= suffix.size() + kHead / 2 &&
                          std::memcmp(payload.data() + payload.size() - suffix.size(),
                                      suffix.data(), suffix.size()) == 0;
    if (!same_end) {
      const std::size_t s = payload.size() > kHead ? payload.size() - kHead : 0;
      suffix.assign(payload.end() - static_cast<std::ptrdiff_t>(s), payload.end());
      deflated_suffix.clear();
      if (s > 0 && !deflate_into(suffix, Z_FINISH, deflated_suffix)) {
        suffix.clear();
        return false;
      }
    }
    out.resize(kHeader);
    put_u64(out.data(), payload.size());
    put_u64(out.data() + 8, suffix.size());
    put_u64(out.data() + 16, deflated_suffix.size());
    // The head's stream is left open (and independent of what follows) when the end's
    // finished stream comes after it.
    const auto head = payload.first(payload.size() - suffix.size());
    if (!deflate_into(head, suffix.empty() ? Z_FINISH : Z_FULL_FLUSH, out)) return false;
    out.insert(out.end(), deflated_suffix.begin(), deflated_suffix.end());
    return true;
  }

  // The payload of a sealed form, keeping its end for the next pack.
  bool unpack(std::span<const std::uint8_t> sealed, std::vector<std::uint8_t>& payload) {
    if (sealed.size() < kHeader) return false;
    const std::uint64_t size = get_u64(sealed.data());
    const std::uint64_t s = get_u64(sealed.data() + 8);
    const std::uint64_t c = get_u64(sealed.data() + 16);
    if (size > static_cast<std::uint64_t>(kMaxFileSize) || s > size ||
        c > sealed.size() - kHeader) {
      return false;
    }
    payload.resize(static_cast<std::size_t>(size));
    if (!inflate_exactly(sealed.subspan(kHeader), payload)) return false;
    suffix.assign(payload.end() - static_cast<std::ptrdiff_t>(s), payload.end());
    deflated_suffix.assign(sealed.end() - static_cast<std::ptrdiff_t>(c), sealed.end());
    return true;
  }
};

KdfCost KdfCost::game() {
  return minimum();
}
KdfCost KdfCost::interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}
KdfCost KdfCost::minimum() {
  return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

SealedFile::SealedFile(std::filesystem::path path, std::string_view passphrase, KdfCost cost)
    : SealedFile(std::make_unique<SaveFiles>(path), path, passphrase, cost) {}

SealedFile::SealedFile(std::unique_ptr<StoredBytes> bytes, std::filesystem::path name,
                       std::string_view passphrase, KdfCost cost)
    : path_(std::move(name)),
      files_(std::move(bytes)),
      cost_(cost),
      deflated_(std::make_unique<Deflated>()) {
  ready_ = sodium_init() >= 0 && cost_in_bounds(cost_);
  passphrase_ = std::make_unique<Secret>(passphrase.size());
  if (passphrase_->valid()) {
    std::memcpy(passphrase_->data(), passphrase.data(), passphrase.size());
  } else {
    ready_ = false;
  }
}

SealedFile::~SealedFile() = default;

bool SealedFile::derive(std::span<const std::uint8_t> salt, KdfCost cost) {
  auto key = std::make_unique<Secret>(kKeySize);
  if (!key->valid()) return false;
  ++derivations_;
  if (crypto_pwhash(key->data(), kKeySize, reinterpret_cast<const char*>(passphrase_->data()),
                    passphrase_->size(), salt.data(), cost.opslimit, cost.memlimit,
                    crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return false;
  }
  key_ = std::move(key);
  salt_.assign(salt.begin(), salt.end());
  key_cost_ = cost;
  return true;
}

pictolex::WriteResult SealedFile::write(std::span<const std::uint8_t> payload) {
  const pictolex::WriteResult no_key{pictolex::StoreError{
      "the game could not lock its save", "no key to seal " + path_.string() + " with"}};
  if (!ready_) return no_key;
  // A file read at another cost (an older release's) is rewritten at this one's.
  if (!key_ || !(key_cost_ == cost_)) {
    std::uint8_t salt[kSaltSize];
    randombytes_buf(salt, sizeof salt);
    if (!derive(salt, cost_)) return no_key;
  }

  const pictolex::WriteResult too_big{pictolex::StoreError{
      "the saved game has grown too big to store",
      "refused to write " + path_.string() + ": over " + std::to_string(kMaxFileSize) +
          " bytes, which the game would not read back"}};
  if (payload.size() > kMaxFileSize) return too_big;
  std::span<const std::uint8_t> plain = payload;
  const bool deflate = payload.size() >= kDeflateFrom;
  if (deflate) {
    if (!deflated_->pack(payload, packed_)) {
      return pictolex::WriteResult{pictolex::StoreError{"the game could not pack its save",
                                                        "deflating " + path_.string() + " failed"}};
    }
    plain = packed_;
  }
  sealed_.resize(kHeaderSize + plain.size() + kTagSize);
  std::uint8_t* h = sealed_.data();
  std::memcpy(h, kMagic, sizeof kMagic);
  h[6] = deflate ? kVersionDeflated : kVersionPlain;
  put_u64(h + kOffsetOps, key_cost_.opslimit);
  put_u64(h + kOffsetMem, key_cost_.memlimit);
  std::memcpy(h + kOffsetSalt, salt_.data(), kSaltSize);
  randombytes_buf(h + kOffsetNonce, kNonceSize);
  unsigned long long sealed_size = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(h + kHeaderSize, &sealed_size, plain.data(),
                                             plain.size(), h, kHeaderSize, nullptr,
                                             h + kOffsetNonce, key_->data());
  if (sealed_.size() > kMaxFileSize) return too_big;
  return files_->replace(sealed_);
}

ReadResult SealedFile::read(pictolex::Generation generation) {
  auto read = files_->read(generation, kMaxFileSize);
  if (read.status != ReadStatus::ok) return {read.status, {}, std::move(read.error)};
  const std::vector<std::uint8_t>& file = read.bytes;
  if (file.size() < kHeaderSize + kTagSize) return {ReadStatus::damaged, {}, {}};

  const std::uint8_t* h = file.data();
  const KdfCost cost{get_u64(h + kOffsetOps), static_cast<std::size_t>(get_u64(h + kOffsetMem))};
  const std::uint8_t version = h[6];
  if (!ready_ || std::memcmp(h, kMagic, sizeof kMagic) != 0 ||
      (version != kVersionPlain && version != kVersionDeflated) ||
      get_u64(h + kOffsetMem) > SIZE_MAX || !cost_in_bounds(cost)) {
    return {ReadStatus::damaged, {}, {}};
  }
  const std::span<const std::uint8_t> salt(h + kOffsetSalt, kSaltSize);
  const bool same_key =
      key_ && key_cost_ == cost && std::equal(salt.begin(), salt.end(), salt_.begin());
  if (!same_key && !derive(salt, cost)) return {ReadStatus::damaged, {}, {}};

  ReadResult result{
      ReadStatus::ok, std::vector<std::uint8_t>(file.size() - kHeaderSize - kTagSize), {}};
  unsigned long long opened = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          result.payload.data(), &opened, nullptr, h + kHeaderSize, file.size() - kHeaderSize, h,
          kHeaderSize, h + kOffsetNonce, key_->data()) != 0) {
    return {ReadStatus::damaged, {}, {}};
  }
  if (version == kVersionDeflated) {
    std::vector<std::uint8_t> payload;
    if (!deflated_->unpack(result.payload, payload)) return {ReadStatus::damaged, {}, {}};
    result.payload = std::move(payload);
  }
  return result;
}

pictolex::PrepareResult SealedFile::prepare() {
  return files_->prepare();
}

std::optional<std::filesystem::path> SealedFile::set_aside(pictolex::Generation generation) {
  return files_->set_aside(generation);
}

void SealedFile::on_written(Written told) {
  files_->on_written(std::move(told));
}

}  // namespace platform
