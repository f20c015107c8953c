#pragma once
// The prefix of a credit line: the first four characters of every operation number of the
// line, so no two lines and no line and savings product may share one, and a few words
// are reserved. The prefix box checks it when it is left; the save checks it again inside
// its transaction, after taking the write lock that every line save takes, so that two
// workstations saving one prefix at once cannot both succeed.
#include "db/Connection.h"

#include <QString>

namespace line {

inline const QString kPrefixReserved = QStringLiteral("EL PREFIJO ES RESERVADO, FAVOR ESCOGER OTRO.");
inline const QString kPrefixOtherLine = QStringLiteral("EL PREFIJO YA EXISTE EN OTRA LINEA.");
inline const QString kPrefixInProducts = QStringLiteral("EL PREFIJO YA EXISTE EN LOS PRODUCTOS.");

// "SORT", "ENCU", "ESTA", "DIRE", "TELE", "EMAI", "HORA", "GRAC" and anything beginning with "WEB".
bool reservedPrefix(const QString& prefix);

struct PrefixCheck {
    QString message;      // the refusal, or the failed read's message
    bool failed = false;  // a look-up could not be read
    bool ok() const { return message.isEmpty(); }
};

// Whether line `code` may take `prefix`: not reserved, on no other line, on no product.
PrefixCheck checkPrefix(Connection& c, const QString& prefix, const QString& code);
// The same inside the save's transaction, after the lock that orders concurrent saves.
PrefixCheck claimPrefix(Connection& c, const QString& prefix, const QString& code);

}  // namespace line
