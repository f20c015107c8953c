/*
 * Runs the monthly accounting closing from a screen that opens only when the books are ready for
 * it. load() checks the chart of accounts and the closings that must come first, then works out
 * the period's dates; init() adds settings that depend on those dates. met_procesar() passes one
 * closing date to MonthlyClosingChecks and, if that agrees, to MonthlyClosingRun, and reports
 * after the run has ended. During the checks met_cargarformulario() can open another screen and
 * wait for it to close. The prp_ fields filled at opening are the state the later steps rely on.
 */
#include "cofpcierre.h"

#include "Contabilidad.h"
#include "MonthlyClosingChecks.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/xpprogressbar.h"
#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/AccountCode.h"
#include "services/AccountingPeriod.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kRunTitle = QStringLiteral("Cierre Contable Mensual");
const QString kSystemTitle = QStringLiteral("Mensaje del sistema");
const QString kControlTitle = QStringLiteral("Control");

// Lists accounts marked as not posting (cauxiliarc 'N') that still have lines in codesgaplic. One
// row is enough to refuse the closing.
const char* const kHeaderAccountsWithLines =
    "SELECT DISTINCT l.ccuentacon FROM codesgaplic l JOIN cocatalogo c ON c.ccuentacon = l.ccuentacon"
    " WHERE c.cauxiliarc = 'N'";
const char* const kPostingAccounts = "SELECT ccuentacon, cauxiliarc FROM cocatalogo ORDER BY ccuentacon";

// Replaces whatever the user had on the clipboard, with no message about it.
void toClipboard(const QString& text) {
    if (QClipboard* c = QApplication::clipboard()) c->setText(text);
}
}  // namespace

cofpcierre::cofpcierre(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("cofpcierre"));
    auto* layout = new QVBoxLayout(this);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new lbtetiquet(QStringLiteral("Fecha del cierre mensual:"), this));
    txtfecha = new txtfechas(this);
    txtfecha->setObjectName(QStringLiteral("txtfecha"));
    dateRow->addWidget(txtfecha);
    dateRow->addStretch();
    layout->addLayout(dateRow);

    layout->addWidget(new lbtetiquet(QStringLiteral("Proceso de Cierre"), this));
    m_progress = new xpprogressbar(this);
    m_progress->setObjectName(QStringLiteral("xpprogressbar1"));
    layout->addWidget(m_progress);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbtestado"));
    layout->addWidget(m_status);

    auto* notes = new QGroupBox(QStringLiteral("Proceso de cierre mensual"), this);
    auto* nl = new QVBoxLayout(notes);
    const char* const lines[] = {
        "- Este proceso traslada las cuentas del balance de comprobación al archivo histórico.",
        "- Realiza  la acumulación  de los débitos y créditos del mes actual en el acumulado anual.",
        "- Además  el  mes  en  curso  automáticamente  lo transfiere al mes siguiente.",
        "- También traslada los movimientos (asientos) del mes a un archivo histórico.",
    };
    for (const char* l : lines) {
        auto* label = new QLabel(QString::fromUtf8(l), notes);
        label->setWordWrap(true);
        nl->addWidget(label);
    }
    // Kept as a member, unlike the other notes, because init() hides it when prp_caplciepre is
    // "S".
    Labelqx4 = new QLabel(QStringLiteral("- Se aplica el cierre de presupuesto mensual en el cual se trasladan los saldos del "
                                         "mes cerrado al retroactivo del mes siguiente para cada una de las cuentas presupuestadas."),
                          notes);
    Labelqx4->setObjectName(QStringLiteral("Labelqx4"));
    Labelqx4->setWordWrap(true);
    nl->addWidget(Labelqx4);
    layout->addWidget(notes);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdProcesar = new botonprocesa(this);
    cmdProcesar->setObjectName(QStringLiteral("cmdProcesar"));
    buttons->addWidget(cmdProcesar);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(cmdProcesar, &botonprocesa::allowedClick, this, &cofpcierre::met_procesar);
}

int cofpcierre::periodKind() const { return globals().velnor.ntipoperio; }

void cofpcierre::setStatus(const QString& text) {
    m_status->setText(text);
    // Repaints the text while a long step holds the thread. User input is left waiting, so a click
    // cannot start another process in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Posting accounts with an account below them, and header accounts with posted lines.
bool cofpcierre::consistentChart() {
    Connection& c = db();
    // Holds the query in progress and is changed before the second one, so the text copied to the
    // clipboard on failure is the query that failed or found the bad accounts.
    QString statement = QString::fromLatin1(kHeaderAccountsWithLines);
    Cursor found;
    bool ok = c.exec(statement, {}, &found);
    bool bad = ok && found.rowCount() > 0;
    // The second test runs only if the first succeeded and found nothing, and it is skipped for
    // client E039.
    if (ok && !bad && !fnc_eselcliente(QStringLiteral("E039"))) {
        statement = QString::fromLatin1(kPostingAccounts);
        Cursor chart;
        ok = c.exec(statement, {}, &chart);
        // Codes without separators, sorted: an account's descendants follow it at once.
        std::vector<std::pair<QString, bool>> codes;
        for (int r = 0; ok && r < chart.rowCount(); ++r)
            codes.emplace_back(accountcode::unmasked(chart.value(r, 0).toString()),
                               chart.value(r, 1).toString().trimmed() == QStringLiteral("S"));
        // Pairs sort by code and then by flag, false before true. If two rows reduce to the same
        // code, the posting one comes last and is the one compared with the next different code.
        std::sort(codes.begin(), codes.end());
        // Looking at one neighbour is enough because of the sort. With "1101" marked as posting
        // and "110101" next, the second starts with the first, so the chart is bad; with "1102"
        // next it is not. An empty code is left out because every string starts with it. Writing i
        // + 1 < size keeps an empty chart from wrapping below zero.
        for (size_t i = 0; ok && !bad && i + 1 < codes.size(); ++i)
            bad = codes[i].second && !codes[i].first.isEmpty() && codes[i + 1].first != codes[i].first &&
                  codes[i + 1].first.startsWith(codes[i].first);
    }
    if (ok && !bad) return true;
    toClipboard(statement);
    // The same refusal covers two cases: ok true means bad accounts were found, ok false means a
    // query failed.
    Dialogs::current().message(ok ? QStringLiteral("Existen cuentas contables mal parametrizadas, no se puede realizar el "
                                                   "cierre , favor informe a Tarvix Tecnología.")
                                  : QStringLiteral("Se produjo una inconsistencia validando datos."),
                               kControlTitle, Dialogs::Icon::Stop);
    return false;
}

bool cofpcierre::load() {
    // The chart check comes before anything else is read, and the status text is cleared on both
    // outcomes before the result is looked at.
    setStatus(QStringLiteral("Verificando consistencia de cuentas....un momento por favor!"));
    const bool chartOk = consistentChart();
    setStatus(QString());
    if (!chartOk) return false;

    Connection& c = db();
    AccountingPeriod period;
    if (period.load(c) != AccountingPeriod::Load::Ok) {
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al seleccionar los parametros contables"),
                                   kSystemTitle, Dialogs::Icon::Stop);
        return false;
    }
    const AccountingParameters& p = period.parameters();
    // The fiscal closing month has its own process, so the monthly one refuses to open in it.
    if (period.inFiscalClosingMonth()) {
        Dialogs::current().message(QStringLiteral("Debe realizar el proceso de cierre fiscal"),
                                   QStringLiteral("Mensaje de sistema"), Dialogs::Icon::Stop);
        return false;
    }
    const int year = period.calendarYear(p.cmesconact);
    const int month = p.cmesconact.toInt();
    // True only for a valid date in the same year and month as the accounting month. For March
    // 2024, 31/03/2024 matches, while 30/04/2024, 31/03/2023 and a null date do not. The checks on
    // exchange differences and deferred expenses both use it, and a match means that closing is
    // still pending.
    auto inAccountingMonth = [&](const QDateTime& d) {
        return d.isValid() && d.date().year() == year && d.date().month() == month;
    };
    // The exchange-difference closing of every currency must have moved past the month.
    if (c.tableExists(QStringLiteral("coparamdif"))) {
        // Reached only where the table coparamdif exists; other databases skip this check. One
        // currency dated in the month is enough to refuse.
        Cursor dif;
        if (!c.exec(QStringLiteral("SELECT dfecciedif FROM coparamdif"), {}, &dif)) {
            Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros de "
                                                      "diferencial cambiario"),
                                       kSystemTitle, Dialogs::Icon::Stop);
            return false;
        }
        for (int r = 0; r < dif.rowCount(); ++r)
            if (inAccountingMonth(dif.value(r, 0).toDateTime())) {
                Dialogs::current().message(QStringLiteral("El proceso de cierre de diferencial cambiario debe ser aplicado, "
                                                          "ó se debe actualizar la fecha de cierre de diferencial cambiario de todas "
                                                          "las monedas al siguiente periodo, el proceso no se puede ejecutar."),
                                           QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
                return false;
            }
    }
    prp_caplciepre = fnc_existecampotabla(QStringLiteral("coparametr"), QStringLiteral("cAplCiePre")) == QStringLiteral("S") &&
                             p.cAplCiePre == QStringLiteral("S")
                         ? QStringLiteral("S")
                         : QStringLiteral("N");

    // A deferred-expense closing date still inside the month means that process has not been
    // applied yet, so the month cannot be closed.
    if (inAccountingMonth(p.dfecciegas)) {
        Dialogs::current().message(QStringLiteral("Debe realizar la aplicación del cierre de gastos diferidos"),
                                   QStringLiteral("Mensaje de validación"), Dialogs::Icon::Exclamation);
        return false;
    }
    prp_actunmontret = fnc_existeusp(QStringLiteral("Usp_Conta_ValidPresupuesMesCuenta_Filter")) == QStringLiteral("S");
    prp_periodo = p.cmesconact;
    if (periodKind() == 1) {
        // Kind 1 takes the calendar month of cmesconact, with both ends at midnight.
        const QDate last = period.monthEnd(p.cmesconact);
        prp_fechcierre = QDateTime(last, QTime(0, 0));
        prp_fechainic = QDateTime(period.monthStart(p.cmesconact), QTime(0, 0));
    } else {
        Contabilidad periods(c);
        // Other kinds get their period as one text that readPeriod() splits into start and end. An
        // empty text means failure, with the reason in periods.cmensaje. The end keeps its time of
        // day, which closingFromBox() needs later.
        const QString answer = periods.periodoactual(periodKind());
        if (answer.isEmpty()) {
            Dialogs::current().message(periods.cmensaje, windowTitle(), Dialogs::Icon::Stop);
            return false;
        }
        if (!Contabilidad::readPeriod(answer, &prp_fechainic, &prp_fechcierre)) {
            Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al consultar la fecha de cierre contable"),
                                       windowTitle(), Dialogs::Icon::Stop);
            return false;
        }
    }
    txtfecha->setDate(prp_fechcierre.date());
    prp_ccuentapyg = p.ccuentapyg;
    prp_cmespresup = p.cmespresup;
    prp_cciepremes = p.cciepremes;
    prp_cfinperiod = p.cfinperiod;
    prp_cmescierre = p.cmescierre;
    prp_cmesconact = p.cmesconact;
    // The default must be set here, before init() runs, because met_pararecbal() may replace it
    // there.
    prp_creconsbal = QStringLiteral("N");
    // The income-tax provision reminder needs the provision procedure, which this server
    // does not have (fnc_existeusp answers "N"), so the screen opens normally.

    Cursor company;
    if (!c.exec(QStringLiteral("SELECT cesdolvami FROM gecompania"), {}, &company)) {
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al seleccionar el parametros"),
                                   QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return false;
    }
    // A company table without rows counts as not using the feature; only a failed query stops the
    // screen.
    prp_utilizadolvamic = company.rowCount() > 0 && company.value(0, 0).toString().trimmed() == QStringLiteral("S");
    return true;
}

bool cofpcierre::init() {
    if (prp_caplciepre == QStringLiteral("S")) Labelqx4->hide();
    // Depends on prp_fechcierre from load(), which met_pararecbal() sends to the server. Only the
    // two listed client codes are checked.
    if (fnc_eselcliente(QStringList{QStringLiteral("E031"), QStringLiteral("0417")}) && !met_pararecbal()) return false;
    // True only when both the column fabitasien.cnumasient and the procedure exist. The value is
    // passed to the run as validaBitacoraAsientos.
    prp_validabitacoraasientos =
        fnc_existecampotabla(QStringLiteral("fabitasien"), QStringLiteral("cnumasient")) == QStringLiteral("S") &&
        fnc_existeusp(QStringLiteral("USP_DEL_CONTA_EliminarBitacoraAsientoFactu_FILTER")) == QStringLiteral("S");
    return true;
}

bool cofpcierre::met_pararecbal() {
    const QString first = QStringLiteral("USP_Sel_Conta_ParaRecBalMonEx_Filter");
    const QString second = QStringLiteral("USP_Sel_General_CargCampoActivo_Filter");
    const bool hasFirst = fnc_existeusp(first) == QStringLiteral("S");
    const bool hasSecond = fnc_existeusp(second) == QStringLiteral("S");
    auto refuse = [](const QString& text) {
        Dialogs::current().message(text, kSystemTitle, Dialogs::Icon::Stop);
        return false;
    };
    // When the first procedure exists its answer alone decides, and the second is not consulted.
    // An empty answer accepts the date; cinconsist "S" refuses with the server's message, after
    // creconsbal has been stored.
    if (hasFirst) {
        Cursor answer;
        if (!ServerCatalog::instance().call(db(), first, {prp_fechcierre.date().toString(QStringLiteral("dd/MM/yyyy"))}, &answer))
            return refuse(QStringLiteral("Se produjo una inconsistencia al ejecutar el procedimiento almacenado : "
                                         "USP_Sel_Conta_ParaRecBalMonEx_Filter.sql."));
        if (answer.rowCount() > 0) {
            prp_creconsbal = answer.value(0, QStringLiteral("creconsbal")).toString().trimmed();
            if (answer.value(0, QStringLiteral("cinconsist")).toString().trimmed() == QStringLiteral("S"))
                return refuse(answer.value(0, QStringLiteral("cmensajeus")).toString() + QStringLiteral("\n Por favor verifique. "));
        }
        return true;
    }
    // Used only when the first procedure is missing: a row returned for coparametr.cciemonext
    // means the first one has to be installed. With neither procedure present the code falls
    // through to the last refusal.
    if (hasSecond) {
        Cursor answer;
        ServerCatalog::instance().call(db(), second, {QStringLiteral("coparametr"), QStringLiteral("cciemonext")}, &answer);
        if (answer.rowCount() > 0)
            return refuse(QStringLiteral("Estimado Cliente: \n\nPor favor ejecute los procedimientos almacenados del canje 5483, "
                                         "debido a que el sistema no esta completamente actualizado. \n\n"
                                         "Debe ejecutar el siguiente procedimiento almacenado: \n\n1. ") +
                          first + QStringLiteral(".sql \n\n Por favor verifique. "));
        return true;
    }
    return refuse(QStringLiteral("Estimado Cliente: \n\nEl sistema no esta completamente actualizado. \n\n"
                                 "Debe ejecutar la batería de scripts de actualización desde el: \n\n1. 201508.sql \n\n"
                                 " Por favor verifique. "));
}

QDateTime cofpcierre::closingFromBox() const {
    const QDate d = txtfecha->date();
    // The box holds only a date. Kind 1 closes at midnight, while other kinds borrow the time of
    // the period's end: if that is 23:59 and the box shows 15/03/2024, the result is 15/03/2024
    // 23:59.
    if (periodKind() == 1) return QDateTime(d, QTime(0, 0));
    return QDateTime(d, prp_fechcierre.time());
}

bool cofpcierre::met_cargarformulario(const QString& key) {
    Connection& c = db();
    QString message;
    // A negative count means it could not be read, and a positive one means a transaction is still
    // pending. Either case, or an invalid server time, stops the other screen from being opened.
    const int open = c.serverOpenTransactions();
    const QDateTime now = c.serverNow();
    QPointer<QWidget> screen;
    if (open < 0 || !now.isValid()) {
        message = QStringLiteral("Hubo problemas para determinar el número de Transacciones abiertas.\n"
                                 "Por favor contacte con su Proveedor.");
    } else if (open > 0) {
        message = QStringLiteral("Existe alguna transacción pendiente del último proceso ejecutado.\n"
                                 "Favor identificar la opción que ejecutó anteriormente y reportarlo a Tarvix Tecnología.");
    } else {
        GlobalState& g = globalsForUpdate();
        // Saved before they are overwritten, because the opened screen runs with its own option,
        // caption and form name. They are put back once it closes, or if it did not open.
        const QString savedOption = g.vpbc_codiopcion, savedCaption = g.vpbc_detaaplica, savedForm = g.vpbcnomfor;
        // The working date is taken from the server and, unlike the three values saved above, is
        // not put back afterwards.
        g.vpbdfechahoy = now.date();
        // The first character of the key is dropped and the rest padded to 11 places. The menu is
        // then searched for "A" plus that code, with blanks trimmed: key "X123" finds the row
        // whose clave is "A123". The first match wins.
        const QString code = key.mid(1).leftJustified(11, QLatin1Char(' '));
        const Cursor& tree = g.arbol;
        int row = -1;
        for (int r = 0; r < tree.rowCount() && row < 0; ++r)
            if (tree.value(r, QStringLiteral("clave")).toString().trimmed() == (QStringLiteral("A") + code).trimmed()) row = r;
        const QString form = row < 0 ? QString() : tree.value(row, QStringLiteral("cformasist")).toString().trimmed();
        // No menu entry or no screen: nothing said here, the check reports the failure.
        const QString name = form.section(QLatin1Char(' '), 0, 0);
        bool opened = false;
        if (!form.isEmpty()) {
            g.vpbc_codiopcion = code;
            g.vpbc_detaaplica = tree.value(row, QStringLiteral("cdetallesi")).toString().trimmed();
            g.vpbcnomfor = name;
            // A screen that is already open is not reused or waited for: the user gets a message
            // and the function returns false.
            if (ScreenHost::instance().isOpen(name)) {
                message = QStringLiteral("La Aplicación que desea llamar \nya esta Activa ");
            } else {
                setStatus(QStringLiteral("Cargando Opción ") + g.vpbc_detaaplica);
                // Written after vpbcnomfor has been changed, so the audit record carries the name
                // of the screen being opened and not of this one.
                pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kOptionOpened, g.vpbcnomfor);
                screen = ScreenHost::instance().open(name, form.section(QLatin1Char(' '), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts), this);
                setStatus(QString());
                // A screen that refused to open has said why; one no area registered yet
                // has not.
                if (!screen && !ScreenRegistry::instance().find(name))
                    message = QStringLiteral("La pantalla %1 de esta opción no está disponible en esta versión.").arg(name);
                if (screen) {
                    opened = true;
                    // A local event loop keeps the caller waiting while the user works in the
                    // other screen. It ends on the destroyed signal, so that screen must be
                    // deleted when it closes; one that was merely hidden would leave the closing
                    // waiting.
                    QEventLoop wait;
                    connect(screen, &QObject::destroyed, &wait, &QEventLoop::quit);
                    wait.exec();
                }
            }
        }
        // Back to the closing screen's own values.
        g.vpbc_codiopcion = savedOption;
        g.vpbc_detaaplica = savedCaption;
        g.vpbcnomfor = savedForm;
        // True says only that the screen was opened and has since closed, not that the user
        // finished the work in it.
        if (opened) return true;
    }
    if (!message.isEmpty()) Dialogs::current().message(message, QStringLiteral("Cargar Formulario"), Dialogs::Icon::Stop);
    return false;
}

void cofpcierre::met_procesar() {
    prp_cmensaje.clear();
    // Read once and given to both the checks and the run. The checks may open other screens and
    // let the user act, so reading the box again later could close a date that was not the one
    // checked.
    const QDateTime closing = closingFromBox();

    MonthlyClosingChecks checks(db());
    checks.setLauncher([this](const QString& key) { return met_cargarformulario(key); });
    checks.setEntriesViewer([this](const Cursor& entries) {
        // The query for the memo accounts goes to the clipboard whether or not the report can be
        // created; without a report nothing is shown.
        toClipboard(MonthlyClosingChecks::memoAccountsStatement());
        if (auto report = Prints_Reportes::create(QStringLiteral("cocieasior"), QStringLiteral("cofpcierre"),
                                                  QStringLiteral("S"), entries))
            report->show(this);
    });
    MonthlyClosingChecks::Input checkIn;
    checkIn.periodKind = periodKind();
    checkIn.closing = closing;
    checkIn.periodStart = prp_fechainic;
    checkIn.periodEnd = prp_fechcierre;
    checkIn.utilizadolvamic = prp_utilizadolvamic;
    // Nothing has been started at this point, so a refused check leaves the progress bar and the
    // date box as they were.
    if (!checks.met_validarcierres(checkIn)) return;

    m_progress->setCurval(0);
    MonthlyClosingRun run(db());
    run.onProgress([this](int p) { m_progress->setCurval(p); });
    run.onStatus([this](const QString& t) { setStatus(t); });
    // The period and the flags come from the values read at opening; only the closing date comes
    // from the box.
    MonthlyClosingRun::Input in;
    in.periodKind = periodKind();
    in.closing = closing;
    in.periodStart = prp_fechainic;
    in.periodo = prp_periodo;
    in.creconsbal = prp_creconsbal;
    in.validaBitacoraAsientos = prp_validabitacoraasientos;
    const MonthlyClosingRun::Result r = run.run(in);

    // The transaction has ended: now the messages.
    if (!r.stepMessage.isEmpty())
        Dialogs::current().message(r.stepMessage, kSystemTitle,
                                   r.stepWarning ? Dialogs::Icon::Exclamation : Dialogs::Icon::Stop);
    prp_cmensaje = r.cmensaje;
    if (r.ok) {
        if (QObject* main = globals().velnor.objprincipal) QMetaObject::invokeMethod(main, "refreshStatusLabel");
    }
    // The box returns to the date worked out at opening, dropping any other date typed for this
    // run. This happens after success and failure alike, and the screen stays open.
    txtfecha->setDate(prp_fechcierre.date());
    // A step after the commit that failed is a warning; the closing stands.
    Dialogs::current().message(r.text(), kRunTitle,
                               r.warnings.isEmpty() ? Dialogs::Icon::Information : Dialogs::Icon::Exclamation);
}
