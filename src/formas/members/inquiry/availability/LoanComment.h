#pragma once
// Saves the comment of a loan with a balance, without widgets: the user needs the right
// to modify on the member inquiry's option (a refusal is audited "20"); the update and
// its audit line "2", with the old and the new comment, are one transaction, and a loan
// without a balance (or unknown) changes no row and is said to have failed.
#include <QString>

class Connection;

namespace loancomment {

inline constexpr int kMaxLength = 240;

enum class Outcome { Saved, NotSaved, NoRight };

// The comment as stored: trimmed and held to its 240 characters.
QString stored(const QString& typed);

Outcome save(Connection& c, const QString& operation, const QString& typed, const QString& screen);

}  // namespace loancomment
