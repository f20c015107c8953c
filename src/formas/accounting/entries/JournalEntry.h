#pragma once
// The values of a journal entry as its writers hand them over: the key, the header of a
// new entry, the change of a modification and the lines. Names are the columns they fill
// (coasientos and the three line tables codesgnoapli, codesgaplic, codesghist).
#include "core/Decimal.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// An entry is identified by its type and its ten-digit number.
struct EntryKey {
    QString ctipasient;
    QString cnumasient;
    friend bool operator==(const EntryKey&, const EntryKey&) = default;
};

// One line. Empty texts are written as blanks; the exchange rate is 1 for a line in
// local currency.
struct EntryLine {
    QString ccuentacon;         // a posting account, with the mask's separators
    QString ctipomovim;         // "DB" or "CR"
    Decimal nmontomovi;         // local currency, above zero; written with two decimals
    QString cdocurefer;
    QString cdetalleli;
    Decimal ntipocambi = Decimal(1);
    QString cidasociad;         // the member the line concerns, empty when none
    QString ccodcentro;         // the cost centre, empty when none
};

// A new entry. The defaults are those of the processes of the other modules: marked for
// posting and foreign; the entry editor writes "N" in both.
struct NewEntry {
    QString ctipasient;
    // Only for a type numbered by hand (cmanconsec "N"): the typed number, padded to ten
    // digits on writing. A type numbered automatically takes its number from its counter.
    QString cnumasient;
    QString description;        // split at character 250 into cdescrip01 and cdescrip02
    // Two descriptions of their own instead: `description` goes to cdescrip01 and this
    // text to cdescrip02, each cut at 250 characters (a description and a comment).
    std::optional<QString> secondDescription;
    QDateTime dfechaasie;       // the accounting date with the time of day of writing
    QString cmarcadoas = QStringLiteral("S");
    QString cusuariosi;         // the writing user
    QDateTime dfechacrea;       // the working date with the time of day
    QString casieforan = QStringLiteral("S");
    std::vector<EntryLine> lines;
};

// What a modification rewrites in the header; the lines are replaced as a whole.
struct EntryChange {
    QString description;
    QString cmarcadoas;
    QDateTime dfechaasie;
    QString cusumodifi;         // the modifying user
    QDateTime dfechamodi;
};
