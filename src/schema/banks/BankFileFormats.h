#pragma once
// The closed list of routines that produce the files a bank receives: transfer files and
// cheque-authorisation files. A bank names its formats by code (bainstbanc.ccodformba,
// ccodcheque); the format tables baformato and baformatc give each code the name of its
// routine (cprocedi). A routine name is never run as it stands: the writers of those
// files look the name up here and run only a routine of this list, so a name typed into
// a format table cannot make the program run anything else. The format tables of a new
// installation are filled from this list.
#include <QString>
#include <vector>

namespace schema {

struct BankFileFormat {
    enum class Kind { Transfer, ChequeAuthorisation };
    QString code;      // ccodformba of baformato / baformatc
    QString routine;   // cprocedi
    Kind kind;
};

const std::vector<BankFileFormat>& bankFileFormats();

// The format that means "no file": the row every installation has in both format tables,
// with no routine, so that a bank can be saved before its own formats are added (or when
// its files are not made by this system). Nothing is produced for a bank that names it.
inline const QString kNoFileFormat = QStringLiteral("SINARCHIVO");
// The format of the list whose routine has that name (case-insensitive, trimmed); null
// when the name is not one of ours.
const BankFileFormat* findBankFileRoutine(const QString& routine);

}  // namespace schema
