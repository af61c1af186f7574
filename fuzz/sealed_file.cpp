// The sealed file's reader on any bytes in "data.dat": it must refuse them or open them,
// never crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "fuzz_support.hpp"
#include "platform/sealed_file.hpp"

namespace {

std::vector<std::uint8_t> sealed(const std::vector<std::uint8_t>& payload) {
  const auto dir = fuzz::scratch() / "seed";
  fuzz::clear(dir);
  platform::SealedFile f(dir / "data.dat", fuzz::kPass, platform::KdfCost::minimum());
  if (!f.write(payload)) __builtin_trap();
  std::ifstream in(dir / "data.dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::write_seeds({sealed(fuzz::bytes_of("a short payload")), sealed({})});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto dir = [] {
    auto d = fuzz::scratch() / "read";
    fuzz::clear(d);
    return d;
  }();
  static platform::SealedFile file(dir / "data.dat", fuzz::kPass, platform::KdfCost::minimum());
  {
    std::ofstream out(dir / "data.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  const auto read = file.read();
  // What opens is exactly the payload the file's length leaves after header and tag.
  if (read.status == pictolex::ReadStatus::ok &&
      read.payload.size() + platform::SealedFile::kHeaderSize + 16 != size) {
    __builtin_trap();
  }
  if (read.status == pictolex::ReadStatus::missing) __builtin_trap();
  return 0;
}
