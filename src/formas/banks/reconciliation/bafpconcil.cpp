#include "bafpconcil.h"

#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/bancos_cuentas.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/clscomentario.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/controls/xpprogressbar.h"
#include "clases/forms/PublicVariables.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/SqlErrors.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace reconciliation;

namespace {

const QString kScreen = QStringLiteral("bafpconcil");
const QStringList kPublics = {
    "proceso", "vpbl_historico", "vpbc_titulo", "vpbn_nommes", "vpbc_nomano", "vpbc_cuenta", "vpbc_fecha", "dep_no_empres",
    "ncr_banco", "ndb_banco", "cks_bancos", "dep_no_bancos", "ncr_empres", "ndb_empres", "cks_no_bancos", "diferencias",
    "vpbn_meses", "vpbc_libros", "vpbc_saldo", "vpbc_moneda", "vpbc_signo", "vpbn_opcion", "vpbc_cuentabanco", "vpbc_cuentacuenta",
    "vpbc_detallebanco", "vpbc_detallecuenta", "vloc_cuentabanco", "vloc_cuentacuenta", "vloc_detallebanco", "vloc_detallecuenta"};

txttexcarc* shown(QWidget* parent, const char* name, int width) {
    auto* box = new txttexcarc(parent);
    box->setObjectName(QString::fromLatin1(name));
    showReadOnly(box);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedWidth(width);
    return box;
}
txtdetalle* amount(QWidget* parent, const char* name) {
    auto* box = new txtdetalle(QStringLiteral("999,999,999,999.99"), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    showReadOnly(box);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}
QVariant money(const Decimal& d) { return d.toString(2); }

}  // namespace

bafpconcil::bafpconcil(int tipoProceso, QWidget* parent) : frmsimplenor(parent), m_proceso(tipoProceso == 1 ? 1 : 0) {
    setObjectName(kScreen);
    m_picker = new bancos_cuentas(this);
    auto* pickerFrame = new QGroupBox(QStringLiteral("Seleccione la Cuenta Bancaria"), this);
    (new QVBoxLayout(pickerFrame))->addWidget(m_picker);
    nmesconcil = shown(this, "nmesconcil", 40);
    MesActivo = shown(this, "MesActivo", 120);
    txtanoconci = shown(this, "txtanoconci", 60);
    txtanoconci->installEventFilter(this);
    txtnconclib = amount(this, "txtnconclib");
    txtnconcban = amount(this, "txtnconcban");
    txtnconctot = amount(this, "txtnconctot");
    auto* note = new clscomentario(this);
    note->setObjectName(QStringLiteral("clscomentario"));
    note->setTitulo(QStringLiteral("Este proceso revisará los datos que el banco envió contra los movimientos generados por la empresa"));
    note->setComentario(QStringLiteral("le presentará un reporte de los documentos que no concuerden entre ambos"));
    spncopias = new QSpinBox(this);
    spncopias->setObjectName(QStringLiteral("spncopias"));
    spncopias->setRange(1, 10);
    spncopias->setValue(1);
    Grabar = new QPushButton(QStringLiteral("Procesar"), this);
    Grabar->setObjectName(QStringLiteral("Grabar"));
    Grabar->setToolTip(QStringLiteral("Procesar los datos"));
    Grabar->setEnabled(false);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));
    m_progress = new xpprogressbar(this);
    m_progress->setObjectName(QStringLiteral("xpprogressbar"));
    auto* percentage = new QLabel(QStringLiteral("0.00%"), this);
    percentage->setObjectName(QStringLiteral("lblporcentaje"));

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(lbtetiquet::create(this, "lblmes", "Mes de conciliación"), row, 0);
    grid->addWidget(nmesconcil, row, 1);
    grid->addWidget(MesActivo, row++, 2);
    grid->addWidget(lbtetiquet::create(this, "lblano", "Año Conciliación:"), row, 0);
    grid->addWidget(txtanoconci, row++, 1);
    grid->addWidget(lbtetiquet::create(this, "lblconclib", "Saldo Conciliado Libros:"), row, 0);
    grid->addWidget(txtnconclib, row++, 1, 1, 2);
    grid->addWidget(lbtetiquet::create(this, "lblconcban", "Saldo Conciliado Bancos:"), row, 0);
    grid->addWidget(txtnconcban, row++, 1, 1, 2);
    grid->addWidget(lbtetiquet::create(this, "lblconctot", "Dif. Saldos Conciliados"), row, 0);
    grid->addWidget(txtnconctot, row++, 1, 1, 2);
    auto* copiesLabel = lbtetiquet::create(this, "lblcopias", "Cant. de Copias");
    grid->addWidget(copiesLabel, row, 0);
    grid->addWidget(spncopias, row++, 1);
    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("Procesando Datos"), this));
    strip->addWidget(m_progress, 1);
    strip->addWidget(percentage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Grabar);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pickerFrame);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addLayout(strip);
    layout->addLayout(buttons);
    spncopias->setVisible(m_proceso == 1);
    copiesLabel->setVisible(m_proceso == 1);

    connect(m_picker, &bancos_cuentas::accountChosen, this, [this] { accountChosen(); });
}

bool bafpconcil::load() {
    if (!arguments().isEmpty()) m_proceso = arguments().constFirst().trimmed() == u"1" ? 1 : 0;
    for (const QString& name : kPublics) declarePublic(name);
    PublicVariables::set(QStringLiteral("proceso"), m_proceso);
    PublicVariables::set(QStringLiteral("vpbl_historico"), false);
    showBalances({}, {}, {});
    Connection& c = db();
    const auto scope = AccountScope::load(c, globals().vpbc_codusuario);
    if (!scope || !m_picker->load(c, *scope)) {
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(QStringLiteral("No fue posible leer las cuentas bancarias.\n") + sqlErrorMessage(c),
                                   QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
        return false;
    }
    setFocusTo(m_picker->instbacaria);
    return true;
}

bool bafpconcil::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtanoconci && event->type() == QEvent::MouseButtonPress && m_picker->hasAccount())
        txtanoconci->setValue(QString::number(m_accountYear));
    return frmsimplenor::eventFilter(watched, event);
}

void bafpconcil::accountChosen() {
    showBalances({}, {}, {});
    if (m_picker->hasAccount()) {
        const int month = int(m_picker->cuentas_1().value(QStringLiteral("nmesconcil")).toInt());
        m_accountYear = int(m_picker->cuentas_1().value(QStringLiteral("nanoconcil")).toInt());
        nmesconcil->setValue(QString::number(month));
        MesActivo->setValue(month >= 1 && month <= 12 ? fun_mesgener(month) : QString());
        txtanoconci->setValue(QString::number(m_accountYear));
        spncopias->setValue(1);
    }
    met_calcular();
}

void bafpconcil::showBalances(const Decimal& books, const Decimal& bank, const Decimal& difference) {
    txtnconclib->setValue(books);
    txtnconcban->setValue(bank);
    txtnconctot->setValue(difference);
    // Dark blue when the balances agree, red otherwise.
    txtnconctot->setStyleSheet(difference.isZero() ? QStringLiteral("background-color: #000080; color: #ffffff;")
                                                   : QStringLiteral("background-color: #ff0000; color: #ffffff;"));
}

void bafpconcil::publish(const ReportVariables& v) {
    const std::pair<const char*, QVariant> values[] = {
        {"vpbc_titulo", v.vpbc_titulo},   {"vpbn_nommes", v.vpbn_nommes},       {"vpbc_nomano", v.vpbc_nomano},
        {"vpbc_cuenta", v.vpbc_cuenta},   {"vpbc_fecha", v.vpbc_fecha},         {"dep_no_empres", money(v.dep_no_empres)},
        {"ncr_banco", money(v.ncr_banco)}, {"ndb_banco", money(v.ndb_banco)},   {"cks_bancos", money(v.cks_bancos)},
        {"dep_no_bancos", money(v.dep_no_bancos)}, {"ncr_empres", money(v.ncr_empres)}, {"ndb_empres", money(v.ndb_empres)},
        {"cks_no_bancos", money(v.cks_no_bancos)}, {"diferencias", money(v.diferencias)}, {"vpbn_meses", v.vpbn_meses},
        {"vpbc_libros", money(v.vpbc_libros)},     {"vpbc_saldo", money(v.vpbc_saldo)},   {"vpbc_moneda", v.vpbc_moneda},
        {"vpbc_signo", v.vpbc_signo},
    };
    for (const auto& [name, value] : values) PublicVariables::set(QString::fromLatin1(name), value);
}

bool bafpconcil::met_calcular() {
    Grabar->setEnabled(false);
    CalculationInput in;
    in.bank = m_picker->bankCode();
    in.account = m_picker->account();
    in.month = {int(m_picker->cuentas_1().value(QStringLiteral("nmesconcil")).toInt()), int(txtanoconci->value().toInt())};
    in.title = globals().vpbc_detaaplica;
    in.workingDate = globals().vpbdfechahoy;
    in.proceso = m_proceso;
    m_last = ReconciliationCalculation(db()).calculate(in);
    if (!m_last.message.isEmpty()) Dialogs::current().message(m_last.message.text, m_last.message.title, m_last.message.icon);
    if (m_last.outcome == ReconciliationResult::Outcome::NoAccount) return false;
    if (m_last.outcome == ReconciliationResult::Outcome::ReadFailed) showBalances({}, {}, {});
    if (m_last.outcome == ReconciliationResult::Outcome::Done || m_last.outcome == ReconciliationResult::Outcome::Incomplete) {
        publish(m_last.vars);
        showBalances(m_last.reconciledBooks, m_last.reconciledBank, m_last.difference);
    }
    return true;
}
