/*
 * Answers whether accrued interest can be recorded through its two stored procedures, and builds
 * the notice naming those that are missing. The answer starts as "N" and turns to "S" only after
 * each check has passed.
 */
#include "AccruedInterestProbe.h"

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
const char* const kAccruedInsert = "Usp_Gen_Credito_IngresaTransDvg_Filter";
const char* const kAccruedUpdate = "Usp_Gen_Credito_ActualiTransDvg_Filter";
}  // namespace

QString accruedProceduresMessage(const QStringList& missing) {
    if (missing.isEmpty()) return {};
    QString m = s("Estimado Cliente: \n\nPor favor verifique los procedimientos almacenados del canje 5904, "
                  "debido a que el sistema no esta completamente actualizado. \n\n");
    m += missing.size() == 1 ? s("Debe ejecutar el siguiente procedimiento almacenado: ")
                             : s("Debe ejecutar los siguientes procedimientos almacenados: ");
    m += s("\n\n");
    for (int i = 0; i < missing.size(); ++i) m += QStringLiteral("%1. %2.sql \n").arg(i + 1).arg(missing[i]);
    // The list ends each name with its own line break; one more stands before the closing words.
    return m + s("\n Por favor verifique. ");
}

AccruedInterestProbe probeAccruedInterest(const Installation& in, const QString& cfechaflex) {
    AccruedInterestProbe p;
    // Both early returns leave the notice empty, so the screen goes on with "N" and shows nothing.
    if (!in.hasProcedure(s(kAccruedInsert)) || cfechaflex.trimmed() != u"S") return p;
    if (!in.hasColumn(s("crtransdvg"), s("ninteretot"))) return p;
    QStringList missing;
    // The insert procedure was already found above, so the update procedure is the one this loop
    // would normally report.
    for (const char* name : {kAccruedInsert, kAccruedUpdate})
        if (!in.hasProcedure(s(name))) missing << s(name);
    if (missing.isEmpty()) p.answer = s("S");
    // An empty list gives an empty message, so the answer "S" carries no notice.
    p.notice = accruedProceduresMessage(missing);
    return p;
}
