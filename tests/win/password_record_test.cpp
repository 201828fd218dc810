// The password record in the Windows build: bcrypt.dll, and what happens
// when any of its calls fails.
#include "common/password_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "../common/password_record_tests.h"
#include "../common/pbkdf2_vector_tests.h"
#include "common/pbkdf2.h"
#include "platform/cng_win.h"

namespace velmora::testing {
namespace {

// Checks password records against the system's bcrypt, then swaps single calls for fakes that
// count or fail. A CngCalls table holds the functions to use: a Cng object can take one directly,
// while ScopedCngCalls puts one in force for the free functions until its scope ends. The fakes
// share g_log and g_openStatus, which CngTest resets before each test, so tests that read them
// must use that fixture.
TEST(PasswordRecord, TwoRecordsOfOnePasswordDifferAndBothOpen) {
  const auto first = MakePasswordRecord("ひみつ");
  const auto second = MakePasswordRecord("ひみつ");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(CheckPassword("ひみつ", *first));
  EXPECT_TRUE(CheckPassword("ひみつ", *second));
  EXPECT_FALSE(CheckPassword("ひみ", *first));
}

constexpr NTSTATUS kSuccess = 0;
// The cast is needed because NTSTATUS is signed and these values exceed its positive range;
// failures come out negative.
constexpr NTSTATUS kUnsuccessful = static_cast<NTSTATUS>(0xC0000001);
constexpr NTSTATUS kNotFound = static_cast<NTSTATUS>(0xC0000225);
constexpr NTSTATUS kInternalError = static_cast<NTSTATUS>(0xC00000E5);

// What the fake calls saw and how they answer. Plain functions, as bcrypt's
// are, so the state is the file's own.
struct CallLog {
  int opens = 0, closes = 0, derivations = 0, draws = 0;
  // As wide as the count bcrypt takes, so a large count would be logged whole.
  unsigned long long lastCount = 0;
};
CallLog g_log;
// Any value but kSuccess makes CountedOpen return it without calling bcrypt or touching the
// handle.
NTSTATUS g_openStatus = kSuccess;

NTSTATUS WINAPI CountedOpen(BCRYPT_ALG_HANDLE* handle, LPCWSTR algorithm, LPCWSTR implementation, ULONG flags) {
  // Counted before the status is looked at, so failed attempts show up in opens too.
  ++g_log.opens;
  if (g_openStatus != kSuccess) return g_openStatus;
  return BCryptOpenAlgorithmProvider(handle, algorithm, implementation, flags);
}
NTSTATUS WINAPI CountedClose(BCRYPT_ALG_HANDLE handle, ULONG flags) {
  ++g_log.closes;
  return BCryptCloseAlgorithmProvider(handle, flags);
}
NTSTATUS WINAPI CountedDerive(BCRYPT_ALG_HANDLE prf, PUCHAR password, ULONG passwordSize, PUCHAR salt,
                              ULONG saltSize, ULONGLONG count, PUCHAR key, ULONG keySize, ULONG flags) {
  ++g_log.derivations;
  g_log.lastCount = count;
  return BCryptDeriveKeyPBKDF2(prf, password, passwordSize, salt, saltSize, count, key, keySize, flags);
}
// Each failing call does its work as far as it can first, so that a caller
// that looks at the bytes instead of the status would go on with them.
NTSTATUS WINAPI OpenFails(BCRYPT_ALG_HANDLE* handle, LPCWSTR, LPCWSTR, ULONG) {
  ++g_log.opens;
  *handle = nullptr;
  return kNotFound;
}
NTSTATUS WINAPI DeriveFails(BCRYPT_ALG_HANDLE prf, PUCHAR password, ULONG passwordSize, PUCHAR salt, ULONG saltSize,
                            ULONGLONG count, PUCHAR key, ULONG keySize, ULONG flags) {
  ++g_log.derivations;
  // The key is really derived, so a check that ignored the status would accept the right password,
  // and the test would notice.
  BCryptDeriveKeyPBKDF2(prf, password, passwordSize, salt, saltSize, count, key, keySize, flags);
  return kUnsuccessful;
}
NTSTATUS WINAPI RandomFails(BCRYPT_ALG_HANDLE, PUCHAR buffer, ULONG size, ULONG) {
  ++g_log.draws;
  std::memset(buffer, 0x5A, size);  // a stale salt
  return kUnsuccessful;
}
// Unlike RandomFails, leaves the buffer as the caller had it, so only the status tells that no
// salt was drawn.
NTSTATUS WINAPI RandomLeavesNothing(BCRYPT_ALG_HANDLE, PUCHAR, ULONG, ULONG) {
  ++g_log.draws;
  return kInternalError;
}

class CngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The state outlives a test, so counts or a failing status from the one before would otherwise
    // carry over.
    g_log = {};
    g_openStatus = kSuccess;
  }
  // genRandom keeps its default, so draws stays 0 with this table.
  static CngCalls Counted() {
    CngCalls calls;
    calls.openAlgorithmProvider = &CountedOpen;
    calls.closeAlgorithmProvider = &CountedClose;
    calls.deriveKeyPbkdf2 = &CountedDerive;
    return calls;
  }
};

// Derives a 32-byte key from fixed input, or returns nothing if the derivation fails. The arrays
// are spelled out by character so that no terminating zero is hashed.
std::optional<std::vector<unsigned char>> Count4096(Cng& cng) {
  static const unsigned char salt[] = {'s', 'a', 'l', 't'};
  static const unsigned char password[] = {'p', 'a', 's', 's', 'w', 'o', 'r', 'd'};
  std::vector<unsigned char> key(32);
  if (!cng.Pbkdf2HmacSha256(password, salt, 4096, key)) return std::nullopt;
  return key;
}
constexpr const char* kCount4096Key = "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a";

// The inner block ends the life of cng, so that the close can be counted after it.
TEST_F(CngTest, OpensTheHmacHandleAtTheFirstDerivationOnlyAndClosesItAtTheEnd) {
  {
    Cng cng(Counted());
    EXPECT_EQ(g_log.opens, 0);
    unsigned char salt[16];
    ASSERT_TRUE(cng.RandomBytes(salt));
    // Random bytes do not need the HMAC handle, so drawing them must not open it.
    EXPECT_EQ(g_log.opens, 0);
    for (int i = 0; i < 3; ++i) {
      const auto key = Count4096(cng);
      ASSERT_TRUE(key);
      EXPECT_EQ(HexOf(*key), kCount4096Key);
    }
    EXPECT_EQ(g_log.opens, 1);
    EXPECT_EQ(g_log.derivations, 3);
    EXPECT_EQ(g_log.closes, 0);
  }
  EXPECT_EQ(g_log.closes, 1);
}

TEST_F(CngTest, AHandleThatWouldNotOpenFailsTheDerivationAndIsTriedAgain) {
  Cng cng(Counted());
  g_openStatus = kNotFound;
  EXPECT_FALSE(Count4096(cng));
  // The derivation must stop at the failed open and not go on with a handle that was never set.
  EXPECT_EQ(g_log.derivations, 0);
  g_openStatus = kSuccess;
  const auto key = Count4096(cng);
  ASSERT_TRUE(key);
  EXPECT_EQ(HexOf(*key), kCount4096Key);
  // One failed attempt and one that worked: the failure is not remembered.
  EXPECT_EQ(g_log.opens, 2);
}

TEST_F(CngTest, ACountThatDoesNotFitAnIntNeverReachesTheSystem) {
  ScopedCngCalls scoped(Counted());
  const unsigned char salt[16] = {};
  // Cut to 32 bits this count would become 1, and a key of a single round would pass for the one
  // asked for.
  EXPECT_FALSE(Pbkdf2HmacSha256("pw", salt, (1LL << 32) + 1, 32));
  EXPECT_EQ(g_log.derivations, 0);
  ASSERT_TRUE(Pbkdf2HmacSha256("pw", salt, 3, 32));
  EXPECT_EQ(g_log.lastCount, 3u);
}

struct Failure {
  const char* name;
  CngCalls calls;
  bool checkStillOpens;  // a check needs no random bytes
};

// Replaces the calls given and keeps the default for each null, so a case can break one call while
// the others still work.
CngCalls With(decltype(CngCalls::openAlgorithmProvider) open, decltype(CngCalls::deriveKeyPbkdf2) derive,
              decltype(CngCalls::genRandom) random) {
  CngCalls calls;
  if (open) calls.openAlgorithmProvider = open;
  if (derive) calls.deriveKeyPbkdf2 = derive;
  if (random) calls.genRandom = random;
  return calls;
}

// Derives from CngTest so that the counters and the open status are reset for each case as well.
class CngFailure : public CngTest, public ::testing::WithParamInterface<Failure> {};

// A record of "secret" with a small count, made by another tool.
const std::string kSecretRecord =
    "pbkdf2-sha256$2$000102030405060708090a0b0c0d0e0f$"
    "b7dcf3781e6cb8bc75ff4d6f4310e22e43af83be53e10d22b048ebaea6899319";

TEST_P(CngFailure, NeverUnlocksWrongAndNeverMakesARecord) {
  // Run before the fakes are in place: it proves the record good, so a refusal below comes from
  // the failing call.
  ASSERT_TRUE(CheckPassword("secret", kSecretRecord));
  ScopedCngCalls scoped(GetParam().calls);
  // With a failing random generator the check still opens, since the salt is read from the record;
  // without the handle or the derivation even the right password is refused.
  EXPECT_EQ(CheckPassword("secret", kSecretRecord), GetParam().checkStillOpens);
  EXPECT_FALSE(CheckPassword("wrong", kSecretRecord));
  EXPECT_FALSE(MakePasswordRecord("secret").has_value());
  // An empty password gets no way around the failure either.
  EXPECT_FALSE(MakePasswordRecord("").has_value());
}

// The last argument turns each name into part of the test's name, where googletest takes only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EachCall, CngFailure,
    ::testing::Values(Failure{"AlgorithmHandle", With(&OpenFails, nullptr, nullptr), false},
                      Failure{"Derivation", With(nullptr, &DeriveFails, nullptr), false},
                      Failure{"RandomGenerator", With(nullptr, nullptr, &RandomFails), true},
                      Failure{"RandomGeneratorWritingNothing", With(nullptr, nullptr, &RandomLeavesNothing), true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CngTest, TheProgramsOwnCallsComeBackWhenATestsGo) {
  {
    ScopedCngCalls scoped(With(&OpenFails, nullptr, nullptr));
    EXPECT_FALSE(MakePasswordRecord("x"));
  }
  // Succeeds only if leaving the block put the earlier calls back and the failed open left nothing
  // behind.
  const auto record = MakePasswordRecord("x");
  ASSERT_TRUE(record);
  EXPECT_TRUE(CheckPassword("x", *record));
}

}  // namespace
}  // namespace velmora::testing
