/*
 * Collects the parameters, date and entry number for the fiscal-year closing and hands them to
 * FiscalClosing. load() reads the accounting parameters and the entry type, and init() turns them
 * into the closing date, the control values and the prp_ settings, so load() has to succeed first.
 * The run button leads to met_procesar(), which checks the entries, builds one input and passes it
 * to prepare() and then to run(). The prp_ and vpb fields are the state shared between these
 * steps; met_pararecbal() can change prp_creconsbal or stop the opening. Almost every refusal goes
 * through refuse().
 */
#include "cofpasicie.h"

#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/xpprogressbar.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString kInconsistency = QStringLiteral("Mensaje de inconsistencia");
const QString kSystemTitle = QStringLiteral("Mensaje del sistema");
const QString kInformation = QStringLiteral("Mensaje de Información");

// The result is false on every call, so a check in load(), init() or met_pararecbal() can show its
// message and fail in one return statement. met_procesar() returns nothing and uses it only for
// the message.
bool refuse(const QString& text, const QString& title = kInconsistency, Dialogs::Icon icon = Dialogs::Icon::Stop) {
    Dialogs::current().message(text, title, icon);
    return false;
}
}  // namespace

cofpasicie::cofpasicie(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("cofpasicie"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Both cells of a line use the same row number, because the increment happens only in the
    // second addWidget call. The object name given here is the one listed in the header, so
    // renaming it breaks lookups by name.
    auto add = [&](const QString& caption, QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        grid->addWidget(new lbtetiquet(caption, this), row, 0);
        grid->addWidget(w, row++, 1);
    };
    cmbtipasien = new QComboBox(this);
    cmbtipasien->setEnabled(false);
    add(QStringLiteral("Tipo de Asiento:"), cmbtipasien, "cmbtipasien");
    txtnumasien = new QLineEdit(this);
    txtnumasien->setMaxLength(10);
    add(QStringLiteral("N° Asiento:"), txtnumasien, "txtnumasien");
    txtfechasie = new txtfechas(this);
    txtfechasie->setEnabled(false);
    add(QStringLiteral("Fecha del Asiento:"), txtfechasie, "txtfechasie");
    txtcuentauti = new QLineEdit(this);
    txtcuentauti->setEnabled(false);
    txtcuentauti->setToolTip(QStringLiteral("Cuenta de Utilidades por distribuir"));
    add(QStringLiteral("Cuenta Contable:"), txtcuentauti, "txtcuentauti");
    txtdescrip = new QLineEdit(this);
    txtdescrip->setMaxLength(500);
    add(QStringLiteral("Descripción:"), txtdescrip, "txtdescrip");
    layout->addLayout(grid);

    layout->addWidget(new lbtetiquet(QStringLiteral("Proceso de Cierre"), this));
    m_progress = new xpprogressbar(this);
    m_progress->setObjectName(QStringLiteral("xpprogressbar1"));
    layout->addWidget(m_progress);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbtestado"));
    layout->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_run = new botonprocesa(this);
    m_run->setObjectName(QStringLiteral("botonprocesa"));
    buttons->addWidget(m_run);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(m_run, &botonprocesa::allowedClick, this, &cofpasicie::met_procesar);
}

// Read from the global state at each call and not kept in a member. Kind 1 works by calendar
// months; any other value takes the path that reads period dates from the database.
int cofpasicie::periodKind() const { return globals().velnor.ntipoperio; }

bool cofpasicie::load() {
    Connection& c = db();
    AccountingPeriod period;
    if (period.load(c) != AccountingPeriod::Load::Ok)
        return refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros contables"));
    m_params = period.parameters();
    const AccountingParameters& p = m_params;
    const int month = p.cmesconact.trimmed().toInt();
    // Kind 1 closes the year in month 13, whatever cmescierre says; other kinds close when the
    // current period equals cmescierre. Both sides are compared as numbers, so "09" and "9 "
    // match, and text that is not a number counts as 0.
    const bool closingMonth = periodKind() == 1 ? month == 13 : month == p.cmescierre.trimmed().toInt();
    if (!closingMonth)
        return refuse(QStringLiteral("No puede ingresar a la opción - No se encuentra en el mes de Cierre Fiscal (") +
                      p.cmescierre + QStringLiteral(")."));
    // The three parameters checked from here on are used later without another test: both accounts
    // go into the closing input, and the entry type is the key of the query below.
    if (p.ccuentauti.trimmed().isEmpty()) return refuse(QStringLiteral("Debe ingresar la cuenta de utilidades"));
    if (p.ccuentapyg.trimmed().isEmpty()) return refuse(QStringLiteral("Debe ingresar la cuenta de perdidas y ganancias"));
    if (p.ctipasient.trimmed().isEmpty())
        return refuse(QStringLiteral("Debe ingresar el tipo de asiento de excendentes en parámetros contables"));
    Cursor type;
    if (!c.exec(QStringLiteral("SELECT cdesasien, ctipasient, cmanconsec, nconsecuti FROM cotipasien WHERE ctipasient = ?"),
                {p.ctipasient.trimmed()}, &type) ||
        type.isEmpty())
        return refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar los tipos de asiento"));
    // Columns are read by position, so the order in the SELECT matters: 0 is the description, 2
    // the automatic-number flag and 3 the next number. The row is only read, so showing the number
    // does not take it.
    m_cdesasien = type.value(0, 0).toString().trimmed();
    m_automatic = type.value(0, 2).toString().trimmed() == QLatin1String("S");
    m_nconsecuti = type.value(0, 3).toInt();
    return true;
}

bool cofpasicie::init() {
    const AccountingParameters& p = m_params;
    vpbn_mescierrea = p.cmescierre.trimmed().toInt();
    vpbc_cuenutilid = p.ccuentauti.trimmed();
    vpbc_cuenpergan = p.ccuentapyg.trimmed();
    vpbn_finperiodo = p.cfinperiod.trimmed().toInt();
    prp_cmescierre = p.cmescierre;
    prp_ciniperiod = p.ciniperiod;
    prp_cfinperiod = p.cfinperiod;
    prp_cmespresup = p.cmespresup;
    prp_ctraprepro = p.ctraprepro;
    // Reset before met_pararecbal() runs further down, which may replace it with the procedure's
    // answer. For clients that skip that call it stays "N".
    prp_creconsbal = QStringLiteral("N");
    prp_nmtoexcdis = Decimal();

    if (periodKind() == 1) {
        // The last day is found by stepping one month on and one day back, which handles month
        // lengths and leap years: closing month 2 of 2024 gives 01/02, then 01/03, then
        // 29/02/2024. For month 12 the step passes through January of the next year and returns to
        // 31/12. An invalid month leaves the date null.
        const QDate first(vpbn_finperiodo, vpbn_mescierrea, 1);
        vpbd_fecasiento = QDateTime(first.isValid() ? first.addMonths(1).addDays(-1) : QDate(), QTime(0, 0));
    } else {
        // The entry is dated at the end of the period before the current one, written with two
        // digits as the key in codetaperi: current period "13" looks up "12", and "10" looks up
        // "09". The year comes from ciniperiod.
        const QString last = QStringLiteral("%1").arg(p.cmesconact.trimmed().toInt() - 1, 2, 10, QLatin1Char('0'));
        Cursor found;
        if (!db().exec(QStringLiteral("SELECT d.dfechafina FROM codetaperi d JOIN coperiodos y ON y.nano = d.nano"
                                      " WHERE d.nano = ? AND d.cperiodo = ?"),
                       {p.ciniperiod.trimmed().toInt(), last}, &found))
            return refuse(QStringLiteral("No fue posible consultar los períodos contables definidos en el sistema.\n\n") +
                              db().lastError(),
                          kInconsistency, Dialogs::Icon::Information);
        if (found.isEmpty())
            return refuse(QStringLiteral("No se encontró el período contable definido para el cierre."), kInconsistency,
                          Dialogs::Icon::Information);
        // The stored date is kept with its time of day, while m_lastPeriodDay keeps the date
        // alone. For kind 1 m_lastPeriodDay stays null.
        vpbd_fecasiento = found.value(0, 0).toDateTime();
        m_lastPeriodDay = vpbd_fecasiento.date();
    }
    txtfechasie->setDate(vpbd_fecasiento.date());
    txtcuentauti->setText(vpbc_cuenutilid);
    // Without automatic numbering the box opens for typing and starts at "0", a value
    // met_procesar() refuses, so the user has to enter a number before the closing can run.
    txtnumasien->setText(m_automatic ? QString::number(m_nconsecuti) : QStringLiteral("0"));
    txtnumasien->setEnabled(!m_automatic);
    // The code is stored as the item's data beside the visible text. input() and met_procesar()
    // read that data, so an item added without it would be refused as an empty entry type.
    cmbtipasien->addItem(m_cdesasien + QStringLiteral(" - ") + p.ctipasient.trimmed(), p.ctipasient.trimmed());
    cmbtipasien->setCurrentIndex(0);

    // This must follow the date calculation above, since met_pararecbal() sends vpbd_fecasiento to
    // the server. Only the two listed client codes go through it.
    if (fnc_eselcliente(QStringList{QStringLiteral("E031"), QStringLiteral("0417")}) && !met_pararecbal()) return false;
    // "S" needs both the column to exist in coparametr and its value to be "S"; a database without
    // the column gets "N".
    prp_caplciepre = fnc_existecampotabla(QStringLiteral("coparametr"), QStringLiteral("cAplCiePre")) == QLatin1String("S") &&
                             p.cAplCiePre.trimmed() == QLatin1String("S")
                         ? QStringLiteral("S")
                         : QStringLiteral("N");
    return true;
}

bool cofpasicie::met_pararecbal() {
    const QString first = QStringLiteral("USP_Sel_Conta_ParaRecBalMonEx_Filter");
    const QString second = QStringLiteral("USP_Sel_General_CargCampoActivo_Filter");
    const bool hasFirst = fnc_existeusp(first) == QLatin1String("S");
    const bool hasSecond = fnc_existeusp(second) == QLatin1String("S");
    // The procedure receives the closing date as text, for example 31/12/2024. An empty answer
    // raises no objection. Otherwise creconsbal is stored first, and cinconsist "S" then refuses
    // with the server's own message.
    if (hasFirst) {
        Cursor answer;
        if (!ServerCatalog::instance().call(db(), first, {vpbd_fecasiento.date().toString(QStringLiteral("dd/MM/yyyy"))},
                                            &answer))
            return refuse(QStringLiteral("Se produjo una inconsistencia al ejecutar el procedimiento almacenado : "
                                         "USP_Sel_Conta_ParaRecBalMonEx_Filter.sql."),
                          kSystemTitle);
        if (!answer.isEmpty()) {
            prp_creconsbal = answer.value(0, QStringLiteral("creconsbal")).toString().trimmed();
            if (answer.value(0, QStringLiteral("cinconsist")).toString().trimmed() == QLatin1String("S"))
                return refuse(answer.value(0, QStringLiteral("cmensajeus")).toString() +
                                  QStringLiteral("\n Por favor verifique. "),
                              kSystemTitle);
        }
    }
    // The second procedure is required even when the first one exists and has accepted the date.
    if (!hasSecond)
        return refuse(QStringLiteral("Estimado Cliente: \n\nEl sistema no esta completamente actualizado. \n\n"
                                     "Debe ejecutar la batería de scripts de actualización desde el: \n\n1. 201508.sql \n\n"
                                     " Por favor verifique. "),
                      kSystemTitle);
    // With the first procedure missing, the second is asked about the column
    // coparametr.cciemonext, and a returned row means the first procedure must be installed before
    // this screen may open.
    if (!hasFirst) {
        Cursor answer;
        ServerCatalog::instance().call(db(), second, {QStringLiteral("coparametr"), QStringLiteral("cciemonext")}, &answer);
        if (!answer.isEmpty())
            return refuse(QStringLiteral("Estimado Cliente: \n\nPor favor ejecute los procedimientos almacenados del canje "
                                         "5483, debido a que el sistema no esta completamente actualizado. \n\n"
                                         "Debe ejecutar el siguiente procedimiento almacenado: \n\n"
                                         "1. USP_Sel_Conta_ParaRecBalMonEx_Filter.sql \n\n Por favor verifique. "),
                          kSystemTitle);
    }
    return true;
}

FiscalClosing::Input cofpasicie::input() const {
    FiscalClosing::Input in;
    in.periodKind = periodKind();
    in.closing = vpbd_fecasiento;
    in.ctipasient = cmbtipasien->currentData().toString();
    in.cnumasient = txtnumasien->text().trimmed();
    in.description = txtdescrip->text();
    in.user = globals().vpbc_codusuario;
    in.workingDate = globals().vpbdfechahoy;
    in.ccuentauti = vpbc_cuenutilid;
    in.ccuentapyg = vpbc_cuenpergan;
    in.cciemonext = m_params.cciemonext;
    in.caplciepre = prp_caplciepre;
    in.creconsbal = prp_creconsbal;
    // The budget part is assigned whole first and then six of its fields are replaced by the
    // screen's properties. Moving this line below them would overwrite those values.
    in.budget = BudgetClosing::yearInput(m_params);
    in.budget.cmescierre = prp_cmescierre;
    in.budget.cmespresup = prp_cmespresup;
    in.budget.ctraprepro = prp_ctraprepro;
    in.budget.ciniperiod = prp_ciniperiod;
    in.budget.cfinperiod = prp_cfinperiod;
    in.budget.caplciepre = prp_caplciepre;
    in.periodYear = prp_ciniperiod.trimmed().toInt();
    in.lastPeriodDay = m_lastPeriodDay;
    return in;
}

void cofpasicie::met_procesar() {
    prp_cmensaje.clear();
    const GlobalState& g = globals();
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kProcessRun, g.vpbcnomfor);
    // Mistakes in the entries return early and leave the screen open for correction. Once
    // prepare() has been called, every path reaches close() at the end.
    if (txtdescrip->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Favor llenar la descripción correspondiente...gracias!"), kSystemTitle,
               Dialogs::Icon::Information);
        return;
    }
    const QDate date = vpbd_fecasiento.date();
    // The month is compared only for kind 1, because other kinds take their date from the period
    // table. The year must equal cfinperiod for every kind. The number test also refuses text such
    // as "12A", since toLongLong() gives 0 for it.
    const bool wrongMonth = periodKind() == 1 && date.month() != vpbn_mescierrea;
    if (wrongMonth || date.year() != vpbn_finperiodo || cmbtipasien->currentData().toString().isEmpty() ||
        txtnumasien->text().trimmed().toLongLong() == 0) {
        refuse(QStringLiteral("Ingreso de items incorrectos"));
        return;
    }
    m_progress->setCurval(0);
    // Read before the closing starts and used only afterwards, to decide whether the user is sent
    // on to the new fiscal period.
    const QString cactrlpres = db().scalar(QStringLiteral("SELECT cactrlpres FROM coparametr")).toString().trimmed();

    FiscalClosing closing(db());
    closing.onProgress([this](int p) { m_progress->setCurval(p); });
    closing.onStatus([this](const QString& t) {
        m_status->setText(t);
        // Lets the label repaint during the long run but holds back clicks and keys, so the run
        // button cannot start met_procesar() a second time from inside the first.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    const FiscalClosing::Input in = input();
    // The checks and the closing entry's lines, before anything is locked; a mismatch of the
    // profit-and-loss account is a warning, shown now rather than while the transaction
    // holds its rows, and the closing goes on.
    const FiscalClosing::Plan plan = closing.prepare(in);
    const bool go = plan.ok;
    if (!plan.ok) {
        prp_cmensaje = plan.message;
        refuse(prp_cmensaje, kInconsistency, Dialogs::Icon::Information);
    } else if (plan.mismatch()) {
        // Despite the Stop icon this does not end the process: go is still true and run() follows.
        Dialogs::current().message(FiscalClosing::mismatchText(vpbc_cuenpergan), FiscalClosing::mismatchTitle(),
                                   Dialogs::Icon::Stop);
    }
    if (go) {
        const FiscalClosing::Result r = closing.run(in, plan);
        m_progress->setCurval(0);
        // The transaction has ended: now the messages.
        if (r.ok) {
            prp_nmtoexcdis = r.nmtoexcdis;
            // The slot is called by name, so renaming it in the main window would not fail at
            // compile time; the status label would just stop refreshing.
            if (QObject* main = g.velnor.objprincipal) QMetaObject::invokeMethod(main, "refreshStatusLabel");
            if (cactrlpres == QLatin1String("S")) {
                Dialogs::current().message(
                    QStringLiteral("Proceso realizado satisfactoriamente, favor ingresar el nuevo período fiscal"),
                    kInformation, Dialogs::Icon::Information);
                if (ScreenRegistry::instance().find(QStringLiteral("cofperiodo")))
                    ScreenHost::instance().open(QStringLiteral("cofperiodo"), {objectName()});
            } else {
                Dialogs::current().message(QStringLiteral("Proceso realizado satisfactoriamente"), kInformation,
                                           Dialogs::Icon::Information);
            }
        } else {
            prp_cmensaje = r.message;
            refuse(prp_cmensaje, kInconsistency, Dialogs::Icon::Information);
        }
    }
    close();
}
