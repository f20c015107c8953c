/*
 * Decides, before a monthly accounting closing, whether the user may go on although auxiliary
 * modules are behind. met_validarcierres() is the entry: it stores the closing date, the start of
 * the month and the input in members that the readers use, then runs the checks one after another
 * until one answers false. Most checks hand moduleCheck() a description of the module and a reader
 * that queries how far that module has got; moduleCheck() turns the reading into a question, may
 * open the module's own screen and then reads again. The check on memo accounts talks to the user
 * directly. True means "go on with the closing", which also covers a user who accepted a warning,
 * so it does not prove that the modules are up to date.
 */
#include "MonthlyClosingChecks.h"

#include "clases/ScreenRegistry.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QtGlobal>

namespace {

const QString kContinue = QStringLiteral("¿Desea continuar con el Cierre Mensual Contable?");
const QString kOfferClosing = QStringLiteral("¿Desea hacer el Cierre ahora?");

// The entries of the month whose posted lines mix memo accounts (range letters D and H)
// with accounts of any other range.
const char* const kMemoAccounts =
    "SELECT a.cnumasient, a.ctipasient, a.dfechaasie, a.cstatusasi FROM coasientos a"
    " WHERE EXISTS (SELECT 1 FROM codesgaplic l JOIN cocatalogo c ON c.ccuentacon = l.ccuentacon"
    "  WHERE l.ctipasient = a.ctipasient AND l.cnumasient = a.cnumasient AND SUBSTR(c.crangocont, 1, 1) IN ('D', 'H'))"
    " AND EXISTS (SELECT 1 FROM codesgaplic l JOIN cocatalogo c ON c.ccuentacon = l.ccuentacon"
    "  WHERE l.ctipasient = a.ctipasient AND l.cnumasient = a.cnumasient AND SUBSTR(c.crangocont, 1, 1) NOT IN ('D', 'H'))"
    " AND a.cstatusasi = ? AND a.dfechaasie >= ? AND a.dfechaasie <= ?";

// Same conditions and same three placeholders in the same order as kMemoAccounts, so one parameter
// list serves both; a change to one filter must be made in the other. The LEFT JOIN keeps entries
// whose type has no row in cotipasien, with an empty description.
const char* const kMemoAccountsListed =
    "SELECT a.cnumasient, a.ctipasient, t.cdesasien, a.dfechaasie, a.cstatusasi FROM coasientos a"
    " LEFT JOIN cotipasien t ON t.ctipasient = a.ctipasient"
    " WHERE EXISTS (SELECT 1 FROM codesgaplic l JOIN cocatalogo c ON c.ccuentacon = l.ccuentacon"
    "  WHERE l.ctipasient = a.ctipasient AND l.cnumasient = a.cnumasient AND SUBSTR(c.crangocont, 1, 1) IN ('D', 'H'))"
    " AND EXISTS (SELECT 1 FROM codesgaplic l JOIN cocatalogo c ON c.ccuentacon = l.ccuentacon"
    "  WHERE l.ctipasient = a.ctipasient AND l.cnumasient = a.cnumasient AND SUBSTR(c.crangocont, 1, 1) NOT IN ('D', 'H'))"
    " AND a.cstatusasi = ? AND a.dfechaasie >= ? AND a.dfechaasie <= ? ORDER BY a.cnumasient";

// Goes through text so that padded character columns are read like numeric ones: " 2024 " gives
// 2024. Text that is not a number gives 0.
int toNumber(const Value& v) { return v.toString().trimmed().toInt(); }

}  // namespace

// The caller binds three values in order: the entry status, the first moment and the last moment,
// both ends included.
QString MonthlyClosingChecks::memoAccountsStatement() { return QString::fromLatin1(kMemoAccounts); }

// Counts calendar days and ignores the time of day. The sign is dropped, since the message around
// it says whether the module is ahead or behind: with a closing on 31 March, both 28 March and 3
// April give "3". Larger distances are shown as 9999.
QString MonthlyClosingChecks::days(const QDateTime& date) const {
    const qint64 n = qAbs(date.date().daysTo(m_closing));
    return QString::number(qMin<qint64>(n, 9999));
}

// Any answer other than Yes stops the closing.
bool MonthlyClosingChecks::continueQuestion(const QString& text, const QString& title) {
    return Dialogs::current().show({text + QLatin1Char('\n') + kContinue, title, Dialogs::Icon::Question, Dialogs::YesNo,
                                    Dialogs::No}) == Dialogs::Yes;
}

MonthlyClosingChecks::MonthlyClosingChecks(Connection& c) : m_c(c) {
    // Screens are named in upper case in the checks but sought in lower case in the registry:
    // "CRFPCIERRE" is looked up as "crfpcierre".
    m_screenKnown = [](const QString& screen) {
        return ScreenRegistry::instance().find(screen.trimmed().toLower()) != nullptr;
    };
}

// Returns true to go on with the accounting closing and false to stop it. The reader is passed as
// a function, not as a finished reading, because it has to run again after the module's screen was
// open.
bool MonthlyClosingChecks::moduleCheck(const Module& m, const Reader& read) {
    // Such a module is passed over before its reader runs, so its tables are not queried in an
    // installation that does not register its screen.
    if (m.keptByItsScreen && !m_screenKnown(QString::fromLatin1(m.screen))) return true;
    const QString title = QString::fromUtf8(m.title);
    // Repeats only after the module's screen was launched. If the user left that screen without
    // doing the work, the same warning comes back, and the way out is No, Cancel or a reading with
    // nothing to report.
    for (;;) {
        const Reading r = read();
        if (r.outcome == Outcome::GoOn) return true;
        // A Message is a finding or a failed query for which the module's screen is not offered;
        // the user can only accept it or stop.
        if (r.outcome == Outcome::Message) return continueQuestion(r.text, title);
        const int answer = Dialogs::current().show({r.text + QLatin1Char('\n') + QString::fromUtf8(m.offer), title,
                                                    Dialogs::Icon::Question, Dialogs::YesNoCancel, Dialogs::No});
        // Cancel stops the accounting closing, while No goes on with it and leaves the module as
        // it is. Only Yes reaches the rights check and the launch below.
        if (answer == Dialogs::Cancel) return false;
        if (answer != Dialogs::Yes) return true;
        const QString code = met_validarderechoscierre(QString::fromLatin1(m.screen), QString::fromUtf8(m.closingName));
        // The answer is either one of two markers or an option code, so both markers must be ruled
        // out before the text is used as a code.
        if (code == QLatin1String(kStop)) return false;
        if (code == QLatin1String(kGoOn)) return true;
        // The launcher receives the option code with an "A" in front: code "0512" is launched as
        // "A0512". A launcher that was never set is handled like one that failed, and the user may
        // still go on without the module.
        if (!m_launch || !m_launch(QStringLiteral("A") + code))
            return continueQuestion(QStringLiteral("Hubo Problemas para llamar al Formulario del ") + QString::fromUtf8(m.words) +
                                        QStringLiteral("\nPor favor consulte con su Proveedor"),
                                    title);
        // The module's screen was used and closed: look again at what it left.
    }
}

// Returns the code of an option the user may process, or kGoOn or kStop after asking. The screen
// must pass two gates: it has to appear in the user's option tree, and one of its options in
// geopciones has to carry the process right.
QString MonthlyClosingChecks::met_validarderechoscierre(const QString& screen, const QString& closingName) {
    QString message;
    const QString wanted = screen.trimmed().toUpper();
    const Cursor& tree = globals().arbol;
    bool inTree = false;
    // If the tree has no such column, the loop does not run and the screen counts as absent from
    // the tree.
    const int formColumn = tree.columnIndex(QStringLiteral("cformasist"));
    // A cell may hold the form's name followed by arguments, so only its first word is compared:
    // "crfpcierre X" matches "CRFPCIERRE".
    for (int r = 0; formColumn >= 0 && r < tree.rowCount() && !inTree; ++r)
        inTree = tree.value(r, formColumn).toString().trimmed().section(QLatin1Char(' '), 0, 0).toUpper() == wanted;
    if (!inTree) {
        message = QStringLiteral("El usuario actualmente en el Sistema no tiene derechos para ejecutar el Cierre de ") + closingName;
    } else {
        Cursor options;
        // The second pattern has a space before the percent sign, so it finds the name followed by
        // arguments but not a longer name that merely starts the same way. One screen can
        // therefore give several options, tried in order of their code.
        if (!m_c.exec(QStringLiteral("SELECT ccodopcion FROM geopciones WHERE UPPER(cformasist) = ? OR UPPER(cformasist) LIKE ?"
                                     " ORDER BY ccodopcion"),
                      {wanted, wanted + QStringLiteral(" %")}, &options)) {
            message = QStringLiteral("Hubo Problemas para recuperar el Código de la opción de Cierre de ") + closingName;
        } else if (options.rowCount() == 0) {
            message = QStringLiteral("La opción de Cierre de ") + closingName +
                      QStringLiteral(" no está definida en esta Instalación de Velnor Plenar");
        } else {
            QString readFailure;
            // The first option with the right wins: without the right on "10" but with it on "20",
            // the result is "20". A failed check ends the loop at once, so that a failure is
            // reported as such and not as a missing right.
            for (int r = 0; r < options.rowCount() && readFailure.isEmpty(); ++r) {
                const QString code = options.value(r, 0).toString().trimmed();
                const RightCheck right = checkRight(globals().vpbc_codusuario, code, rights::kProcess);
                if (right.held) return code;
                readFailure = right.failure;
            }
            message = !readFailure.isEmpty()
                          ? readFailure
                          : QStringLiteral("El Usuario actualmente en el Sistema, no posee derechos para realizar el Cierre de ") +
                                closingName;
        }
    }
    // Every refusal above ends here. The user cannot open the module's screen but may still go on
    // with the accounting closing without it.
    const bool goOn = Dialogs::current().show({message + QLatin1Char('\n') + kContinue,
                                               QStringLiteral("Validar Derechos del Usuario para Procesar un Cierre de ") + closingName,
                                               Dialogs::Icon::Question, Dialogs::YesNo, Dialogs::No}) == Dialogs::Yes;
    return QString::fromLatin1(goOn ? kGoOn : kStop);
}

// Compares the latest snapshot in a history table with the closing date. The table name is joined
// into the statement because a placeholder cannot stand for a table; callers must pass fixed
// names, never typed text.
MonthlyClosingChecks::Reading MonthlyClosingChecks::snapshotReading(const QString& table, const QString& word) {
    Cursor c;
    if (!m_c.exec(QStringLiteral("SELECT MAX(dpercierre) FROM ") + table, {}, &c))
        return {Outcome::Message, QStringLiteral("Hubo Problemas para recuperar los históricos de Cierre de ") + word};
    // MAX over an empty table still gives one row, holding null, so the null test and not the row
    // count is what detects a module that was never closed.
    const Value v = c.rowCount() > 0 ? c.value(0, 0) : Value();
    if (v.isNull())
        return {Outcome::Message, QStringLiteral("No hay registros en los históricos de Cierre de ") + word +
                                      QStringLiteral("\nPor favor realice el Cierre de ") + word +
                                      QStringLiteral(" o revise los Datos")};
    const QDateTime d = v.toDateTime();
    // A module closed beyond the closing date gives a Message and not a Warning, so moduleCheck()
    // does not offer to run its closing again.
    if (d > closingMidnight())
        return {Outcome::Message, QStringLiteral("Se realizó un Cierre de ") + word +
                                      QStringLiteral(" posterior a la Fecha del Cierre Contable\nTiene ") + days(d) +
                                      QStringLiteral(" Días de Adelanto")};
    // Compared as date and time: the module is level only when its snapshot carries exactly the
    // moment of closingMidnight().
    if (d == closingMidnight()) return {};
    const QString suggestion = QStringLiteral("\nSe sugiere que haga el Cierre de ") + word + QStringLiteral(" a la Fecha");
    // Both remaining cases are behind and differ in wording only. For a closing on 31 March with
    // the month starting on the 1st, a snapshot of 15 March is 16 days late within the month, and
    // one of 28 February 2023 is 31 days late and before it.
    if (d >= monthStartMidnight())
        return {Outcome::Warning, QStringLiteral("Se realizó un Cierre de ") + word +
                                      QStringLiteral(" anterior a la Fecha del Cierre Contable\nTiene ") + days(d) +
                                      QStringLiteral(" Días de Atraso") + suggestion};
    return {Outcome::Warning, QStringLiteral("El último Cierre de ") + word +
                                  QStringLiteral(" se realizó antes del mes del Cierre Contable\nTiene ") + days(d) +
                                  QStringLiteral(" Días de Atraso") + suggestion};
}

// Builds the warning of a module known to be behind; the caller has already ruled out a date level
// with or past the closing.
MonthlyClosingChecks::Reading MonthlyClosingChecks::behindReading(const QDateTime& date, const QString& inMonth,
                                                                  const QString& before, const QString& suggestion) {
    const QString head = date.isValid() && date >= monthStartMidnight() ? inMonth : before;
    // With an invalid date daysTo() gives 0, which would read as "no delay", so the number is left
    // blank. The wording for "before the month" is used in that case.
    const QString n = date.isValid() ? days(date) : QString();
    return {Outcome::Warning, head + QStringLiteral("\nTiene ") + n + QStringLiteral(" Días de Atraso\n") + suggestion};
}

bool MonthlyClosingChecks::met_validarcierrecredito() {
    // The checks of credits, products and cash desks pass without any query under this flag; the
    // other checks run regardless of it.
    if (m_in.utilizadolvamic) return true;
    return moduleCheck({"Validar Cierre de Créditos", "CRFPCIERRE", "Créditos", "Cierre de Créditos", "¿Desea hacer el Cierre ahora?", true},
                       [this] { return snapshotReading(QStringLiteral("crhprestam"), QStringLiteral("Créditos")); });
}

bool MonthlyClosingChecks::met_validarcierreproductos() {
    if (m_in.utilizadolvamic) return true;
    return moduleCheck({"Validar Cierre de Productos", "DEFPCIERRE", "Productos", "Cierre de Productos", "¿Desea hacer el Cierre ahora?", true},
                       [this] { return snapshotReading(QStringLiteral("dehdeducas"), QStringLiteral("Productos")); });
}

bool MonthlyClosingChecks::met_validarcalculointereses() {
    return moduleCheck({"Validar Cálculo de Intereses", "DEFPINTCAL", "Cálculo de Intereses", "Cálculo de Intereses",
                        "¿Desea hacer el Cálculo de Intereses ahora?"},
                       [this]() -> Reading {
                           // Counts active products that calculate interest and whose last
                           // calculation lies before the closing date. A row with a null
                           // dultcalint does not satisfy the comparison and is not counted.
                           const Value n = m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM decdeducci WHERE ccalcinter = ?"
                                                                     " AND cactivoaso = ? AND dultcalint < ?"),
                                                      {QStringLiteral("S"), QStringLiteral("S"), closingMidnight()});
                           // COUNT yields 0 and not null when nothing matches, so a null here
                           // means the query failed. The other counting readers rely on the same
                           // distinction.
                           if (n.isNull())
                               return {Outcome::Message, QStringLiteral("Hubo Problemas para determinar si existen Productos a "
                                                                        "los que hay que hacer el Cálculo de Intereses")};
                           if (n.toInt() == 0) return {};
                           return {Outcome::Warning,
                                   QStringLiteral("Existen Productos a los que hay que hacer el Cálculo de Intereses")};
                       });
}

bool MonthlyClosingChecks::met_validarcierreactivos() {
    return moduleCheck({"Validar Cierre de Activos", "ACFASIECIE", "Activos", "Cierre de Activos", "¿Desea hacer el Cierre ahora?"},
                       [this]() -> Reading {
                           // An installation without the fixed-assets module has no parameters row.
                           if (!m_c.tableExists(QStringLiteral("actparamet"))) return {};
                           Cursor c;
                           if (!m_c.exec(QStringLiteral("SELECT dfechacier FROM actparamet LIMIT 1"), {}, &c))
                               return {Outcome::Message,
                                       QStringLiteral("Hubo Problemas para recuperar los Parámetros de Cierre de Activos")};
                           if (c.rowCount() == 0) return {};
                           const QDateTime d = c.value(0, 0).toDateTime();
                           // A missing date does not end the check: it goes on to the count, so a
                           // module never closed warns only if there is something to depreciate.
                           if (d.isValid() && d >= closingMidnight()) return {};
                           // Counts assets with value left to depreciate. Bought at 1000 with a
                           // residual value of 100, an asset with 850 depreciated counts (150 is
                           // above 100), and one with 900 depreciated does not (100 is not).
                           const Value n = m_c.scalar(QStringLiteral(
                               "SELECT COUNT(*) FROM actactivos a JOIN acttipacti t ON t.ctipoactiv = a.ctipoactiv"
                               " WHERE a.cactdeprec = ? AND a.cestactivo = ? AND a.nvalorcom - a.ndepreacum > a.nvalorresi"),
                                                      {QStringLiteral("S"), QStringLiteral("V")});
                           if (n.isNull())
                               return {Outcome::Message,
                                       QStringLiteral("Hubo Problemas para determinar si hay Activos afectados por el Cierre de Activos")};
                           if (n.toInt() == 0) return {};
                           return behindReading(d, QStringLiteral("El Cierre de Activos debió hacerse en este mes antes del Cierre Contable "),
                                                QStringLiteral("El Cierre de Activos debió hacerse antes del mes del Cierre Contable"),
                                                QStringLiteral("Se sugiere que haga el Cierre de Activos a la Fecha"));
                       });
}

bool MonthlyClosingChecks::met_validarcierrecajas() {
    if (m_in.utilizadolvamic) return true;
    return moduleCheck({"Validar Cierre de Cajas", "CAFPCIEGNR", "Cajas", "Cierre de Cajas", "¿Desea hacer el Cierre ahora?", true},
                       [this]() -> Reading {
                           Cursor c;
                           if (!m_c.exec(QStringLiteral("SELECT dproxcierr FROM caparametr LIMIT 1"), {}, &c))
                               return {Outcome::Message, QStringLiteral("Hubo Problemas para recuperar los históricos de Cierre de Cajas")};
                           if (c.rowCount() == 0) return {};
                           const QDateTime d = c.value(0, 0).toDateTime();
                           // A null date and any date in 1900 are both treated as no date at all.
                           // No delay can be computed from them, so the user gets a Message
                           // without a number of days.
                           if (!d.isValid() || d.date().year() == 1900)
                               return {Outcome::Message,
                                       QStringLiteral("El Cierre General de Cajas debió hacerse en este mes antes del Cierre Contable \n"
                                                      "Se sugiere que haga el Cierre General de Cajas a la Fecha")};
                           if (d >= closingMidnight()) return {};
                           const Value credit = m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM cagirotran WHERE cmovianula = ?"
                                                                          " AND corigenmov = ? AND corigdeduc = ?"),
                                                           {QStringLiteral("N"), QStringLiteral("O"), QStringLiteral("CR")});
                           // Skipped when the first count failed; the null it then holds leads to
                           // the same failure message below.
                           const Value certificate = credit.isNull() ? Value() : m_c.scalar(QStringLiteral(
                               "SELECT COUNT(*) FROM cagirotran g JOIN ivtipmovim t ON t.ccodmovimi = g.ccodconcep"
                               " WHERE g.cmovianula = ? AND g.corigenmov = ? AND g.corigdeduc = ? AND t.coperadora = ?"),
                               {QStringLiteral("N"), QStringLiteral("I"), QStringLiteral("CD"), QStringLiteral("-")});
                           if (credit.isNull() || certificate.isNull())
                               return {Outcome::Message, QStringLiteral("Hubo Problemas para determinar si hay Giros en Tránsito "
                                                                        "afectados por el Cierre de Cajas")};
                           // A late date alone is no reason to warn: at least one of the two kinds
                           // of transit movement must exist.
                           if (credit.toInt() == 0 && certificate.toInt() == 0) return {};
                           return behindReading(d, QStringLiteral("El Cierre General de Cajas debió hacerse en este mes antes del Cierre Contable "),
                                                QStringLiteral("El Cierre General de Cajas debió hacerse antes del mes del Cierre Contable"),
                                                QStringLiteral("Se sugiere que haga el Cierre General de Cajas a la Fecha"));
                       });
}

bool MonthlyClosingChecks::met_validarcierrecertificados() {
    return moduleCheck({"Validar Cierre de Certificados", "IVFPCIERRE", "Certificados", "Cierre de Certificados",
                        "¿Desea hacer el Cierre ahora?"},
                       [this]() -> Reading {
                           Cursor c;
                           if (!m_c.exec(QStringLiteral("SELECT dultciemen FROM ivparagene LIMIT 1"), {}, &c))
                               return {Outcome::Message,
                                       QStringLiteral("Hubo Problemas para recuperar los Parámetros de Cierre de Certificados")};
                           if (c.rowCount() == 0) return {};
                           const QDateTime d = c.value(0, 0).toDateTime();
                           if (d.isValid() && d >= closingMidnight()) return {};
                           const QDate day = d.date();
                           // Looks for coupons due on or after the day of the last closing, on
                           // certificates invested up to the end of that day. The upper bound is
                           // the next midnight, excluded, so any time of day is covered: for 28
                           // February 2023, dfechinver must be before 1 March 00:00. A certificate
                           // with several such coupons is counted once for each, which does not
                           // matter as only zero or not zero is used.
                           const Value n = m_c.scalar(QStringLiteral(
                               "SELECT COUNT(*) FROM ivcerdeppl c JOIN ivcupcerdp k ON k.ccuepuesto = c.ccuepuesto"
                               " AND k.ccodmoneda = c.ccodmoneda AND k.cnuminvers = c.cnuminvers"
                               " WHERE c.cestinvers IN (?, ?) AND k.dfechavenc >= ? AND c.dfechinver < ?"),
                               {QStringLiteral("P"), QStringLiteral("C"), QDateTime(day, QTime(0, 0)),
                                QDateTime(day.addDays(1), QTime(0, 0))});
                           if (n.isNull())
                               return {Outcome::Message, QStringLiteral("Hubo Problemas para determinar si hay Certificados "
                                                                        "afectados por el Cierre de Certificados")};
                           if (n.toInt() == 0) return {};
                           return behindReading(d, QStringLiteral("El Cierre de Certificados debió hacerse en este mes antes del Cierre Contable "),
                                                QStringLiteral("El Cierre de Certificados debió hacerse antes del mes del Cierre Contable"),
                                                QStringLiteral("Se sugiere que haga el Cierre de Certificados a la Fecha"));
                       });
}

bool MonthlyClosingChecks::met_validaractualizarpresupuesto() {
    return moduleCheck({"Validar Actualización de Presupuesto", "PRFPACTPRE", "Actualizar Presupuesto",
                        "Actualización de Presupuesto", "¿Desea hacer la Actualización ahora?"},
                       [this]() -> Reading {
                           Cursor p;
                           if (!m_c.exec(QStringLiteral("SELECT ciniperiod, cfinperiod, cmescierre, cmesconact, cciepremes FROM coparametr"),
                                         {}, &p))
                               return {Outcome::Message, QStringLiteral("Hubo Problemas para recuperar los Parámetros de "
                                                                        "Actualización de Presupuesto")};
                           // The check applies only where cciepremes is "S"; otherwise pending
                           // movements are not looked for.
                           if (p.rowCount() == 0 || p.value(0, 4).toString().trimmed() != QStringLiteral("S")) return {};
                           // Without budget rows no account is budgeted.
                           if (!m_c.tableExists(QStringLiteral("copresup"))) return {};
                           QDateTime from, to;
                           if (m_in.periodKind == 1) {
                               const int ini = toNumber(p.value(0, 0)), fin = toNumber(p.value(0, 1));
                               const QString closingMonth = p.value(0, 2).toString().trimmed();
                               const QString month = p.value(0, 3).toString().trimmed();
                               // Picks the calendar year of the current month in a fiscal year
                               // that may span two. With 2023 to 2024 and closing month "06",
                               // month "09" falls in 2023 and "03" in 2024. The months are
                               // compared as text, which orders them correctly only when both have
                               // two digits.
                               const int year = (fin == ini || month > closingMonth) ? ini : fin;
                               const QDate first(year, month.toInt(), 1);
                               // A month that is empty or not a number becomes 0 and gives no
                               // valid date; the check then ends with nothing to report.
                               if (!first.isValid()) return {};
                               from = QDateTime(first, QTime(0, 0));
                               // The closing's day is cut to the length of the month: day 31 in
                               // February 2023 becomes 28. Without that, QDate would be invalid
                               // and the range would have no end.
                               to = QDateTime(QDate(year, first.month(), qMin(m_closing.day(), first.daysInMonth())),
                                              QTime(23, 59, 59));
                           } else {
                               // Periods of another kind need not match calendar months, so their
                               // limits are taken as the input gives them.
                               from = m_in.periodStart;
                               to = m_in.periodEnd;
                           }
                           // Counts lines in codesgnoapli of entries with status "N" on budgeted
                           // accounts. EXISTS is used instead of a join so that an account with
                           // many rows in copresup does not multiply its lines.
                           const Value n = m_c.scalar(QStringLiteral(
                               "SELECT COUNT(*) FROM codesgnoapli l"
                               " JOIN coasientos a ON a.ctipasient = l.ctipasient AND a.cnumasient = l.cnumasient"
                               " JOIN cocatalogo c ON c.ccuentacon = l.ccuentacon"
                               " WHERE a.cstatusasi = ? AND a.dfechaasie >= ? AND a.dfechaasie <= ?"
                               " AND EXISTS (SELECT 1 FROM copresup b WHERE b.ccuentacon = l.ccuentacon)"),
                               {QStringLiteral("N"), from, to});
                           if (n.isNull())
                               return {Outcome::Message, QStringLiteral("Hubo Problemas para determinar si hay Movimientos de "
                                                                        "las Cuentas Contables del Presupuesto")};
                           if (n.toInt() == 0) return {};
                           return {Outcome::Warning, QStringLiteral("Existen Movimientos Contables de las Cuentas Presupuestadas "
                                                                    "que deben Actualizar el Presupuesto")};
                       });
}

// Has no module screen to open, so it does not go through moduleCheck(). Only a month without
// mixed entries or the answer No lets the closing go on; a failed query stops it.
bool MonthlyClosingChecks::met_validarcuentasdeorden() {
    // Both limits are included in the statements, so the upper one is the last millisecond of the
    // closing day; with midnight, entries recorded later that day would be left out.
    const Params params{QStringLiteral("A"), monthStartMidnight(), QDateTime(m_closing, QTime(23, 59, 59, 999))};
    Cursor found;
    if (!m_c.exec(QString::fromLatin1(kMemoAccounts), params, &found)) return false;
    if (found.rowCount() == 0) return true;
    const int answer = Dialogs::current().show({QStringLiteral("Existen Asientos con Cuentas de Balance y Cuentas de Orden\n"
                                                               "¿Desea Visualizar los Asientos?"),
                                                QStringLiteral("Validar Cuentas de Orden"), Dialogs::Icon::Question,
                                                Dialogs::YesNoCancel, Dialogs::No});
    if (answer == Dialogs::Cancel) return false;
    if (answer != Dialogs::Yes) return true;
    Cursor listed;
    // The viewer gets the list only if the second query succeeds and a viewer was set. In either
    // case Yes ends the closing, so that the user can deal with the entries first and start again.
    if (m_c.exec(QString::fromLatin1(kMemoAccountsListed), params, &listed) && m_view) m_view(listed);
    return false;
}

// Returns whether the accounting closing may proceed. The parameters row is read here only to make
// sure it exists; the budget check reads the values it needs by itself.
bool MonthlyClosingChecks::met_validarcierres(const Input& in) {
    const QString title = QStringLiteral("Validar Cierres de los Auxiliares");
    Cursor p;
    if (!m_c.exec(QStringLiteral("SELECT ciniperiod, cfinperiod, cmescierre, cmesconact FROM coparametr"), {}, &p)) {
        Dialogs::current().message(QStringLiteral("Hubo Problemas para recuperar los Parámetros del Cierre Contable"), title,
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    if (p.rowCount() == 0) {
        Dialogs::current().message(QStringLiteral("No están definidos los Parámetros del Cierre Contable"), title,
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    // These three members must be set before the first check runs, because the readers and date
    // helpers take the closing date and the period from them and not from arguments.
    m_in = in;
    m_closing = in.closing.date();
    // For kind 1 the month starts on the 1st of the closing's calendar month: a closing on 31
    // March 2024 gives 1 March 2024. Other kinds use the start of their period, which may lie in
    // an earlier month.
    m_monthStart = in.periodKind == 1 ? QDate(m_closing.year(), m_closing.month(), 1) : in.periodStart.date();
    // The order is the order in which the user sees the questions. The first false ends the chain,
    // so later modules are neither queried nor asked about; work already done in a module's screen
    // is not undone by stopping here.
    return met_validarcierrecredito() && met_validarcalculointereses() && met_validarcierreproductos() &&
           met_validarcierreactivos() && met_validarcierrecajas() && met_validarcierrecertificados() &&
           met_validaractualizarpresupuesto() && met_validarcuentasdeorden();
}
