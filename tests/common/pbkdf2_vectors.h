#pragma once
// Published PBKDF2-HMAC-SHA-256 test vectors: RFC 7914 section 11 and the
// widely used c = 1, 2, 4096 set. Shared by the native and the Windows tests,
// so the Windows build (bcrypt.dll) and the native one (OpenSSL) answer the
// same table.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::testing {

struct Pbkdf2Vector {
  const char* name;
  std::string_view password, salt;
  long long count;
  const char* keyHex;  // its length gives the key length
};

using namespace std::string_view_literals;

inline constexpr Pbkdf2Vector kPbkdf2Vectors[] = {
    {"Rfc7914Passwd", "passwd", "salt", 1,
     "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
     "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    {"Rfc7914Password", "Password", "NaCl", 80000,
     "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
     "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
    {"Count1", "password", "salt", 1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
    {"Count2", "password", "salt", 2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
    {"Count4096", "password", "salt", 4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    {"LongInputs", "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
     "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    {"NulBytes", "pass\0word"sv, "sa\0lt"sv, 4096, "89b69d0516f829893c696226650a8687"},
};

// Passwords at and past HMAC-SHA-256's 64-byte block, the last as long as a
// paste into the lock's box: LongPassword(size) is "合言葉 Velmora " in
// UTF-8 over and over, cut to `size` bytes. The keys are Python's
// hashlib.pbkdf2_hmac("sha256", password, b"saltSALTsaltSALT", 1000, 32),
// which hashes no password beforehand.
struct LongPasswordVector {
  const char* name;
  std::size_t size;
  const char* keyHex;
  // What the system's derivation is given: hashlib.sha256(password), or
  // nullptr for the password itself.
  const char* passedDownHex;
};

inline constexpr std::string_view kLongPasswordSalt = "saltSALTsaltSALT";
inline constexpr long long kLongPasswordCount = 1000;

inline std::string LongPassword(std::size_t size) {
  static constexpr std::string_view kUnit = "合言葉 Velmora ";
  std::string out;
  out.reserve(size + kUnit.size());
  while (out.size() < size) out += kUnit;
  out.resize(size);
  return out;
}

inline constexpr LongPasswordVector kLongPasswordVectors[] = {
    {"OneBlock", 64, "4f89a9a0fe5abe17aa420fe76f58ed911f948ef7fb965bb877e50f736eb0efe0", nullptr},
    {"OneBlockAndAByte", 65, "20e56a304b64db0b4fd90bd343c6dc1d42f6424f6bbdccf7a7cf8e79f745313c",
     "83858c9474c2064bc360302cb6878f19712b521a222fa0d180832e3439116262"},
    {"APaste", 100000, "c6be64ed2b45caf93e92f98daa516344da32883fc859fb3a8fc327fa1e850bbd",
     "e9bc9925823d116d2d1ddc21fe4f20925570ff38e5c29247574028083776123d"},
};

}  // namespace velmora::testing
