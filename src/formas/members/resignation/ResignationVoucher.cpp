/*
 * Turns the data of a resignation into a one-row cursor and a set of named values, then hands both
 * to a report object that shows them. Texts are trimmed, cut or blanked on the way, so the layout
 * receives finished strings. The database is asked only whether a copy goes to the archive;
 * everything printed comes from VoucherData.
 */
#include "ResignationVoucher.h"

#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "services/GlobalState.h"

namespace members::resignation {

namespace {
// A null or invalid date becomes an empty text; 5 March 2024 becomes "05/03/2024".
QString dayText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
}  // namespace

Cursor voucherRows(const VoucherData& data) {
    Cursor Reporte({QStringLiteral("condiact"), QStringLiteral("estadoact"), QStringLiteral("condiliq"),
                    QStringLiteral("estadoliq"), QStringLiteral("cobservaci")});
    const ResignationChoice& ch = data.choice;
    // The values follow the order of the column names above. The observation stays blank unless
    // the page exists and the reason allows one.
    Reporte.append({data.member.labourConditionName.left(50), data.member.memberConditionName.left(50),
                    ch.labourConditionName.left(50), ch.memberConditionName.left(50),
                    (ch.hasObservationPage && ch.observationEnabled ? ch.observation.trimmed() : QString()).left(250)});
    Reporte.first();
    return Reporte;
}

ReportVariables voucherVariables(const VoucherData& data) {
    ReportVariables v;
    const ResignationMember& m = data.member;
    v.set(QStringLiteral("cidasociad"), m.cidasociad);
    v.set(QStringLiteral("cnombreaso"), m.cnombreaso.simplified());
    v.set(QStringLiteral("dfechainga"), dayText(m.dfechainga));
    v.set(QStringLiteral("dfecharenu"), dayText(data.choice.resignationDate));
    v.set(QStringLiteral("dfecpagliq"), data.choice.paymentDate ? dayText(*data.choice.paymentDate) : QString());
    v.set(QStringLiteral("cmotivo"), data.choice.reasonText.trimmed());
    v.set(QStringLiteral("cnombinsti"), m.employerName.trimmed());
    v.set(QStringLiteral("cnombdivis"), m.workPlaceName.trimmed());
    v.set(QStringLiteral("cconsectut"), data.consecutive);
    return v;
}

bool printResignationVoucher(Connection& c, const VoucherData& data) {
    Prints_Reportes::Options options;
    // Named by the document, as the statements and cheques are, not by its layout.
    options.documentName = QStringLiteral("Renuncia ") + data.member.cidasociad.trimmed();
    // The resignation is committed: an unreadable company row only means no archived copy.
    Cursor company;
    // Member, option and archive flag are set together. Trimming lets a padded "S " count, while
    // no row or another letter leaves all three at their defaults.
    if (c.exec(QStringLiteral("SELECT carchidigi FROM gecompania"), {}, &company) && !company.isEmpty() &&
        company.value(0, 0).toString().trimmed() == QLatin1String("S")) {
        options.memberId = data.member.cidasociad;
        options.optionCode = globals().vpbc_codiopcion;
        options.archive = true;
    }
    auto report = Prints_Reportes::create(QStringLiteral("ASRERENUNC"), QStringLiteral("ASFPRENUNC"), QStringLiteral("S"),
                                          voucherRows(data), voucherVariables(data), options);
    // A null report ends here as false, without calling show on it.
    return report && report->show();
}

}  // namespace members::resignation
