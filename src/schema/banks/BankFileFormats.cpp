#include "BankFileFormats.h"

namespace schema {

const std::vector<BankFileFormat>& bankFileFormats() {
    static const std::vector<BankFileFormat> formats = {
        // Fixed-width text with one line per transfer: what every bank of a new
        // installation starts with, so a bank can be saved before a bank's own format
        // is added.
        {QStringLiteral("TRF01"), QStringLiteral("archivo_transferencias_texto"), BankFileFormat::Kind::Transfer},
        {QStringLiteral("CHQ01"), QStringLiteral("archivo_autorizacion_cheques"), BankFileFormat::Kind::ChequeAuthorisation},
    };
    return formats;
}

const BankFileFormat* findBankFileRoutine(const QString& routine) {
    const QString name = routine.trimmed();
    for (const BankFileFormat& f : bankFileFormats())
        if (f.routine.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

}  // namespace schema
