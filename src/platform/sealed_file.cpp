#include "platform/sealed_file.hpp"

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace platform {

namespace {

constexpr std::uint8_t kMagic[6] = {'P', 'X', 'S', 'A', 'V', 'E'};
constexpr std::uint8_t kVersion = 1;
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
// A save is a few hundred kilobytes; refuse to allocate for anything absurdly larger.
constexpr std::size_t kMaxFileSize = 64 << 20;

void put_u64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint64_t get_u64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t{p[i]} << (8 * i);
  return v;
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

KdfCost KdfCost::interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}
KdfCost KdfCost::minimum() {
  return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

SealedFile::SealedFile(std::filesystem::path path, std::string_view passphrase, KdfCost cost)
    : path_(std::move(path)), files_(path_), cost_(cost) {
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
  if (!key_) {
    std::uint8_t salt[kSaltSize];
    randombytes_buf(salt, sizeof salt);
    if (!derive(salt, cost_)) return no_key;
  }

  sealed_.resize(kHeaderSize + payload.size() + kTagSize);
  std::uint8_t* h = sealed_.data();
  std::memcpy(h, kMagic, sizeof kMagic);
  h[6] = kVersion;
  put_u64(h + kOffsetOps, key_cost_.opslimit);
  put_u64(h + kOffsetMem, key_cost_.memlimit);
  std::memcpy(h + kOffsetSalt, salt_.data(), kSaltSize);
  randombytes_buf(h + kOffsetNonce, kNonceSize);
  unsigned long long sealed_size = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(h + kHeaderSize, &sealed_size, payload.data(),
                                             payload.size(), h, kHeaderSize, nullptr,
                                             h + kOffsetNonce, key_->data());

  return files_.replace(sealed_);
}

ReadResult SealedFile::read(pictolex::Generation generation) {
  auto read = files_.read(generation, kMaxFileSize);
  if (read.status != ReadStatus::ok) return {read.status, {}, std::move(read.error)};
  const std::vector<std::uint8_t>& file = read.bytes;
  if (file.size() < kHeaderSize + kTagSize) return {ReadStatus::damaged, {}, {}};

  const std::uint8_t* h = file.data();
  const KdfCost cost{get_u64(h + kOffsetOps), static_cast<std::size_t>(get_u64(h + kOffsetMem))};
  if (!ready_ || std::memcmp(h, kMagic, sizeof kMagic) != 0 || h[6] != kVersion ||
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
  return result;
}

pictolex::PrepareResult SealedFile::prepare() {
  return files_.prepare();
}

std::optional<std::filesystem::path> SealedFile::set_aside(pictolex::Generation generation) {
  return files_.set_aside(generation);
}

}  // namespace platform
