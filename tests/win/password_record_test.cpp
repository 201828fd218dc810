// The password record in the Windows build: bcrypt.dll, and what happens
// when any of its calls fails.
#include "common/password_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "../common/password_record_tests.h"
#include "../common/pbkdf2_vector_tests.h"
#include "common/pbkdf2.h"
#include "platform/cng_win.h"

namespace velmora::testing {
namespace {

// The two records differ though the password is the same, so something drawn afresh goes into
// each, and a check has to take it back out of the record it is given. The last line tries the
// password without its final character: a matching beginning must not be enough.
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
// The literal is unsigned and too large for NTSTATUS, a signed 32-bit type, hence the cast.
// 0xC0000001 becomes -1073741823, and BCRYPT_SUCCESS accepts only values of zero or more.
constexpr NTSTATUS kUnsuccessful = static_cast<NTSTATUS>(0xC0000001);
constexpr NTSTATUS kNotFound = static_cast<NTSTATUS>(0xC0000225);
constexpr NTSTATUS kInternalError = static_cast<NTSTATUS>(0xC00000E5);

// What the fake calls saw and how they answer. Plain functions, as bcrypt's
// are, so the state is the file's own.
struct CallLog {
  // The counts are of calls made, whether or not they succeeded; lastCount is the iteration count
  // of the latest derivation that came through CountedDerive.
  int opens = 0, closes = 0, derivations = 0, draws = 0;
  unsigned long long lastCount = 0;
};
CallLog g_log;
// Any value but kSuccess makes CountedOpen return it without reaching bcrypt or touching the
// handle.
NTSTATUS g_openStatus = kSuccess;

NTSTATUS WINAPI CountedOpen(BCRYPT_ALG_HANDLE* handle, LPCWSTR algorithm, LPCWSTR implementation, ULONG flags) {
  // Counted before the status is looked at, so a refused attempt shows in the log as well.
  ++g_log.opens;
  if (g_openStatus != kSuccess) return g_openStatus;
  return BCryptOpenAlgorithmProvider(handle, algorithm, implementation, flags);
}
NTSTATUS WINAPI CountedClose(BCRYPT_ALG_HANDLE handle, ULONG flags) {
  ++g_log.closes;
  return BCryptCloseAlgorithmProvider(handle, flags);
}
// Passes everything on to bcrypt, so the key is a real one and can be compared with a known answer
// while the call is being counted.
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
  BCryptDeriveKeyPBKDF2(prf, password, passwordSize, salt, saltSize, count, key, keySize, flags);
  // The buffer now holds the true key, so a check of the right password that skipped this status
  // would open, against the false that the "Derivation" case expects.
  return kUnsuccessful;
}
NTSTATUS WINAPI RandomFails(BCRYPT_ALG_HANDLE, PUCHAR buffer, ULONG size, ULONG) {
  ++g_log.draws;
  std::memset(buffer, 0x5A, size);  // a stale salt
  return kUnsuccessful;
}
// Unlike RandomFails it leaves the buffer as the caller had it, so the status is the only sign
// that no salt was drawn.
NTSTATUS WINAPI RandomLeavesNothing(BCRYPT_ALG_HANDLE, PUCHAR, ULONG, ULONG) {
  ++g_log.draws;
  return kInternalError;
}
NTSTATUS WINAPI HashFails(BCRYPT_ALG_HANDLE sha, PUCHAR secret, ULONG secretSize, PUCHAR input, ULONG inputSize,
                          PUCHAR output, ULONG outputSize) {
  // The real digest is written before the failure is reported, as in DeriveFails.
  BCryptHash(sha, secret, secretSize, input, inputSize, output, outputSize);
  return kUnsuccessful;
}

class CngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log and the open status are globals that outlive a test. Without this reset the exact
    // counts expected below would depend on which tests ran before.
    g_log = {};
    g_openStatus = kSuccess;
  }
  // Replaces three calls only; the random and hash calls stay as CngCalls sets them up, so draws
  // stays 0 with this set.
  static CngCalls Counted() {
    CngCalls calls;
    calls.openAlgorithmProvider = &CountedOpen;
    calls.closeAlgorithmProvider = &CountedClose;
    calls.deriveKeyPbkdf2 = &CountedDerive;
    return calls;
  }
};

// Derives 32 bytes, the size of the vector passed in, from "password" and "salt" spelled as arrays
// so that no terminating zero is counted in. Gives nullopt when the derivation reports failure.
std::optional<std::vector<unsigned char>> Count4096(Cng& cng) {
  static const unsigned char salt[] = {'s', 'a', 'l', 't'};
  static const unsigned char password[] = {'p', 'a', 's', 's', 'w', 'o', 'r', 'd'};
  std::vector<unsigned char> key(32);
  if (!cng.Pbkdf2HmacSha256(password, salt, 4096, key)) return std::nullopt;
  return key;
}
constexpr const char* kCount4096Key = "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a";

TEST_F(CngTest, OpensTheHmacHandleAtTheFirstDerivationOnlyAndClosesItAtTheEnd) {
  {
    // The inner block ends this object's life before the last line, where the one close is
    // expected.
    Cng cng(Counted());
    EXPECT_EQ(g_log.opens, 0);
    unsigned char salt[16];
    ASSERT_TRUE(cng.RandomBytes(salt));
    // Drawing random bytes needs no HMAC handle, so it must not open one.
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
  EXPECT_EQ(g_log.derivations, 0);
  g_openStatus = kSuccess;
  const auto key = Count4096(cng);
  ASSERT_TRUE(key);
  EXPECT_EQ(HexOf(*key), kCount4096Key);
  // One refused attempt and one that worked: the failure was not remembered, and no derivation was
  // tried without a handle.
  EXPECT_EQ(g_log.opens, 2);
}

TEST_F(CngTest, ACountThatDoesNotFitAnIntNeverReachesTheSystem) {
  ScopedCngCalls scoped(Counted());
  const unsigned char salt[16] = {};
  // The count is 4294967297. Cut to 32 bits it would be 1, and a key of a single round would come
  // back as if all were well. The count of 3 afterwards shows that the counting calls really are
  // in place, so the zero derivations mean a refusal.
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

// A null argument keeps the call that CngCalls starts with, so each case breaks exactly one step.
CngCalls With(decltype(CngCalls::openAlgorithmProvider) open, decltype(CngCalls::deriveKeyPbkdf2) derive,
              decltype(CngCalls::genRandom) random) {
  CngCalls calls;
  if (open) calls.openAlgorithmProvider = open;
  if (derive) calls.deriveKeyPbkdf2 = derive;
  if (random) calls.genRandom = random;
  return calls;
}

class CngFailure : public CngTest, public ::testing::WithParamInterface<Failure> {};

// A record of "secret" with a small count, made by another tool.
const std::string kSecretRecord =
    "pbkdf2-sha256$2$000102030405060708090a0b0c0d0e0f$"
    "b7dcf3781e6cb8bc75ff4d6f4310e22e43af83be53e10d22b048ebaea6899319";

TEST_P(CngFailure, NeverUnlocksWrongAndNeverMakesARecord) {
  // Checked with the working calls first: this proves the record good, so a refusal after the swap
  // can only come from the failing call.
  ASSERT_TRUE(CheckPassword("secret", kSecretRecord));
  ScopedCngCalls scoped(GetParam().calls);
  // With a failing generator the check still opens, as the salt stands in the record. Without a
  // handle or a derivation there is no key to compare, and even the right password must be
  // refused.
  EXPECT_EQ(CheckPassword("secret", kSecretRecord), GetParam().checkStillOpens);
  EXPECT_FALSE(CheckPassword("wrong", kSecretRecord));
  // Making a record needs both a fresh salt and a derived key, so all four cases must end without
  // one, for the empty password too.
  EXPECT_FALSE(MakePasswordRecord("secret").has_value());
  EXPECT_FALSE(MakePasswordRecord("").has_value());
}

INSTANTIATE_TEST_SUITE_P(
    EachCall, CngFailure,
    ::testing::Values(Failure{"AlgorithmHandle", With(&OpenFails, nullptr, nullptr), false},
                      Failure{"Derivation", With(nullptr, &DeriveFails, nullptr), false},
                      Failure{"RandomGenerator", With(nullptr, nullptr, &RandomFails), true},
                      Failure{"RandomGeneratorWritingNothing", With(nullptr, nullptr, &RandomLeavesNothing), true}),
    [](const auto& test) { return std::string(test.param.name); });

// A record of LongPassword(100000) with two iterations, by Python's hashlib.
constexpr const char* kPasteRecord =
    "pbkdf2-sha256$2$000102030405060708090a0b0c0d0e0f$"
    "b3c45c68fe1009c6b37898a55177508094778a49496b36a4484382454d2359ab";

TEST_F(CngTest, ADigestThatFailsOpensNothingLongAndMakesNoLongRecord) {
  const std::string paste = LongPassword(100000);
  ASSERT_TRUE(CheckPassword(paste, kPasteRecord));
  CngCalls calls;
  calls.hash = &HashFails;
  ScopedCngCalls scoped(calls);
  EXPECT_FALSE(CheckPassword(paste, kPasteRecord));
  // HMAC-SHA256 replaces a key longer than its 64-byte block by the key's digest; 65 is the
  // shortest length that needs it.
  EXPECT_FALSE(MakePasswordRecord(LongPassword(65)).has_value());
  EXPECT_TRUE(CheckPassword("secret", kSecretRecord));  // a short one needs no digest
}

// bcrypt.dll's own PBKDF2 of the raw password, whose HMAC hashes a long key
// itself: the key the program derives must be that one.
std::vector<unsigned char> RawBcryptKey(const std::string& password) {
  BCRYPT_ALG_HANDLE prf = nullptr;
  std::vector<unsigned char> key(32);
  // BCryptDeriveKeyPBKDF2 takes only a handle opened for HMAC, hence the flag.
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&prf, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                  BCRYPT_ALG_HANDLE_HMAC_FLAG)))
    return {};
  auto* salt = reinterpret_cast<PUCHAR>(const_cast<char*>(kLongPasswordSalt.data()));
  const NTSTATUS status = BCryptDeriveKeyPBKDF2(
      prf, reinterpret_cast<PUCHAR>(const_cast<char*>(password.data())), static_cast<ULONG>(password.size()), salt,
      static_cast<ULONG>(kLongPasswordSalt.size()), kLongPasswordCount, key.data(), 32, 0);
  // Closed before the status is judged, so the handle is released on either outcome. An empty
  // vector then tells the caller of the failure.
  BCryptCloseAlgorithmProvider(prf, 0);
  return BCRYPT_SUCCESS(status) ? key : std::vector<unsigned char>{};
}

class LongPasswordsAgainstBcrypt : public ::testing::TestWithParam<LongPasswordVector> {};

TEST_P(LongPasswordsAgainstBcrypt, GiveTheKeyOfTheRawPassword) {
  const std::string password = LongPassword(GetParam().size);
  const std::vector<unsigned char> raw = RawBcryptKey(password);
  ASSERT_EQ(raw.size(), 32u);
  // Three sources must agree: bcrypt on the raw password, the listed key, and below them the
  // program's own derivation.
  EXPECT_EQ(HexOf(raw), GetParam().keyHex);
  const auto key = Pbkdf2HmacSha256(password, BytesOf(kLongPasswordSalt), kLongPasswordCount, 32);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(HexOf(*key), HexOf(raw));
}

INSTANTIATE_TEST_SUITE_P(Hashlib, LongPasswordsAgainstBcrypt, ::testing::ValuesIn(kLongPasswordVectors),
                         [](const auto& test) { return std::string(test.param.name); });

// A check on a thread of its own, waited for no longer than `bound`: one
// that runs past it is ended there, so a broken check fails the test at once
// rather than holding the run for minutes.
std::optional<std::chrono::milliseconds> TimedCheck(const std::string& typed, const std::string& line,
                                                    std::chrono::milliseconds bound) {
  // The thread works on this object in the function's own frame, so the frame must not go while
  // the thread still runs.
  struct Run {
    std::string typed, line;
    bool opened = false;
  } run{typed, line};
  const auto start = std::chrono::steady_clock::now();
  HANDLE worker = CreateThread(
      nullptr, 0,
      [](void* param) -> DWORD {
        auto* r = static_cast<Run*>(param);
        r->opened = CheckPassword(r->typed, r->line);
        return 0;
      },
      &run, 0, nullptr);
  if (!worker) return std::nullopt;
  const bool done = WaitForSingleObject(worker, static_cast<DWORD>(bound.count())) == WAIT_OBJECT_0;
  // Taken before any clean-up, so the time covers the check and not the ending of a late thread.
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  if (!done) {
    TerminateThread(worker, 1);
    WaitForSingleObject(worker, 5000);
  }
  CloseHandle(worker);
  // The result is read only if the thread finished. Nullopt thus stands for a thread that did not
  // start, a check past its bound, or a password that did not open.
  if (!done || !run.opened) return std::nullopt;
  return took;
}

// A paste as long as a passer-by likes costs what a typed password costs, at
// the count of every record: the lock is free for the next try as soon. Both
// records by Python's hashlib, of "合言葉" and of LongPassword(100000).
TEST(PasswordRecord, APastesCheckTakesAboutWhatAShortOneTakes) {
  const std::string shortRecord =
      "pbkdf2-sha256$600000$a1b2c3d4e5f60718293a4b5c6d7e8f90$"
      "0fdda32b5a3060240b17aff13e54d39c27d9b2dc8a3b87679f9e6a298c8482f3";
  const std::string pasteRecord =
      "pbkdf2-sha256$600000$5e1f0a9c3d7b2e4f8a6c1d0b9e3f7a25$"
      "ebe00c5b576a3effc4227dd9f3be0eb8bec91457a1fcca9b0d8582884461e0f8";
  const auto shortCheck = TimedCheck("合言葉", shortRecord, std::chrono::seconds(20));
  ASSERT_TRUE(shortCheck) << "a short check did not open within 20 s";
  // The bound scales with the machine: a short check of 300 ms allows the paste 1500 ms. The floor
  // of 50 ms keeps it at 250 ms or more, so a very quick short check does not make it too tight.
  const auto bound = 5 * std::max(*shortCheck, std::chrono::milliseconds(50));
  const auto pasteCheck = TimedCheck(LongPassword(100000), pasteRecord, bound);
  EXPECT_TRUE(pasteCheck) << "a 100 000-byte check did not open within " << bound.count() << " ms; a short one took "
                          << shortCheck->count() << " ms";
  if (pasteCheck) std::printf("short check %lld ms, paste %lld ms\n", static_cast<long long>(shortCheck->count()),
                              static_cast<long long>(pasteCheck->count()));
}

TEST_F(CngTest, TheProgramsOwnCallsComeBackWhenATestsGo) {
  {
    // The inner block limits the failing open to the first attempt; the record made after it needs
    // a handle that opens.
    ScopedCngCalls scoped(With(&OpenFails, nullptr, nullptr));
    EXPECT_FALSE(MakePasswordRecord("x"));
  }
  const auto record = MakePasswordRecord("x");
  ASSERT_TRUE(record);
  EXPECT_TRUE(CheckPassword("x", *record));
}

}  // namespace
}  // namespace velmora::testing
