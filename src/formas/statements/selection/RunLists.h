#pragma once
// The lists the statement screen fills when it opens: the closing dates a history
// statement can show (met_llenacierre into curCierre) and the credit-line groups of the
// separate-group list (cargar_grupolinea into cmbgrupo3). No widgets: the screen shows
// what they answer.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Connection;

namespace statements {

// Shows a waiting note; the empty text clears it.
using WaitNote = std::function<void(const QString&)>;

// The days on which both the loan history and the product history hold a closing,
// newest first; none when the read failed (recorded in the error log). The note
// "Verificando Fechas de Cierre" stands while it reads.
std::optional<std::vector<QDate>> met_llenacierre(Connection& c, const WaitNote& note, const QString& screen);

// The list's items as (description, code): "NO APLICA" with one blank first, then the
// groups that hold a credit line of modality "R", by description. None when the read
// failed, after "Inconsistencia al seleccionar los grupos de líneas de crédito."
// (exclamation, "Inconsistencia") has been shown.
std::optional<std::vector<std::pair<QString, QString>>> cargar_grupolinea(Connection& c, const QString& screen);

}  // namespace statements
