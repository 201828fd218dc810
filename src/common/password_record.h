#pragma once
// The lock password as line 1 of "Setting" keeps it: a salted PBKDF2-HMAC-
// SHA-256 record "pbkdf2-sha256$<count>$<salt hex>$<key hex>", or, for any
// line that is not a well-formed record, the password itself in clear text.
// Shared by the settings dialog, which writes it, and the lock, which checks it.
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The count of every new record.
inline constexpr long long kPasswordRecordCount = 600000;
// The count comes from a file a user can edit: above this (about five seconds
// of work today) a line is no record but a clear password, so a stray digit
// can neither freeze the program nor overflow the library's int.
inline constexpr long long kMaxPasswordRecordCount = 10000000;

// A new record for `passwordUtf8` with a fresh salt; nullopt when the
// system's random source fails.
std::optional<std::string> MakePasswordRecord(std::string_view passwordUtf8);

// Whether the typed text opens a lock whose password line is `passwordLine`.
bool CheckPassword(std::string_view typedUtf8, std::string_view passwordLine);

// Whether the line is a well-formed record (else it is a clear password).
bool IsPasswordRecord(std::string_view passwordLine);

// Overwrites a copy of a typed password before it is dropped.
void WipePassword(std::string& text);

}  // namespace velmora
