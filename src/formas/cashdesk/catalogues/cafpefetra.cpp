#include "cafpefetra.h"

#include "CashdeskCatalogue.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txtcuecont.h"
#include "clases/forms/FormGroup.h"
#include "clases/search/BUSQUEDAS.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/Runners.h"

#include <QVBoxLayout>

using namespace cashdesk;

namespace {
const QString kAccount = QStringLiteral("ccuentacon");
const QString kCurrency = QStringLiteral("ccodmoneda");
}  // namespace

cafpefetra::cafpefetra(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("cafpefetra"));
    setWindowTitle(QStringLiteral("Cuentas de Efectivo en Tránsito"));
    new FormGroup(this);
    auto* frame = new shacuadro3(this);
    frame->setObjectName(QStringLiteral("shacuadro31"));
    Field currency{QStringLiteral("cmbccodmoneda"), QStringLiteral("Tipo de Moneda"), FieldKind::Combo, 30, {}, kCurrency};
    Field account{QStringLiteral("Txtccuentacon"), QStringLiteral("Cuenta contable de efectivo en tránsito"),
                  FieldKind::Account, 35, {}, kAccount};
    account.extra = QStringLiteral("desc");
    account.buttonName = QStringLiteral("cmdBuscar");
    account.descriptionName = QStringLiteral("txtcdescripci");
    m_form.add(new FieldPanel(frame, {currency, account}));

    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(frame);
    layout->addStretch(1);
    layout->addWidget(m_grp);
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::First));

    auto* box = m_form.get<txtcuecont>(QStringLiteral("Txtccuentacon"));
    box->setValid([this] { return leaveAccount(); });
    // The lookup offers the posting accounts of the currency shown.
    auto* search = findChild<botonbuscacuenta*>(QStringLiteral("cmdBuscar"));
    connect(search, &botonbuscacuenta::beforeSearch, this, [this, search] {
        search->filtro_cuenta = QStringLiteral("cauxiliarc = 'S' AND ccodmoneda = ?");
        search->filtro_params = {m_form.value(kCurrency).toString().trimmed()};
    });
}

bool cafpefetra::met_mascaracta() {
    Cursor r;
    if (sqlqry(QStringLiteral("SELECT cmascaraco FROM coparametr LIMIT 1"), {}, &r) != 1) return false;
    prp_mascara_cta = r.value(0, 0).toString();
    return true;
}

QString cafpefetra::met_busca_desc_cta(const QString& account) const {
    Cursor r;
    if (sqlqry(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {account.trimmed()}, &r) != 1)
        return QString();
    return r.value(0, 0).toString().trimmed();
}

bool cafpefetra::load() {
    if (!met_mascaracta()) {
        Dialogs::current().message(kNoServer, QStringLiteral("Error"), Dialogs::Icon::Exclamation);
        return false;
    }
    return true;
}

void cafpefetra::met_ejeciniciar() {
    m_grp->propnombretabla = QStringLiteral("caefectran");
    m_grp->propcampostabla = {kCurrency, kAccount};
    m_grp->prop_ordentabla = {kCurrency};
    m_grp->propdescritabla = QStringLiteral("Cuenta de efectivo en tránsito");
    m_grp->propgenerotabla = QStringLiteral("F");
}

void cafpefetra::showDescription() {
    findChild<QLineEdit*>(QStringLiteral("txtcdescripci"))->setText(met_busca_desc_cta(m_form.value(kAccount).toString()));
}

void cafpefetra::met_actuobjssql() {
    const Cursor& row = m_grp->row();
    const QString code = row.value(kCurrency).toString().trimmed();
    Cursor currency;
    sqlqry(QStringLiteral("SELECT cdescmoned, ccodmoneda FROM comoneda WHERE ccodmoneda = ?"), {code}, &currency);
    m_form.get<cmbingrsql>(QStringLiteral("cmbccodmoneda"))
        ->setRowSource(currency, {QStringLiteral("cdescmoned")}, QStringLiteral("ccodmoneda"));
    m_form.read(row);
    showDescription();
}

void cafpefetra::met_desactvobjs() { m_form.setAllEnabled(false); }

void cafpefetra::met_actuobjsinc() {
    Cursor free;
    sqlqry(QStringLiteral("SELECT cdescmoned, ccodmoneda FROM comoneda WHERE ccodmoneda NOT IN"
                          " (SELECT ccodmoneda FROM caefectran) ORDER BY ccodmoneda"),
           {}, &free);
    auto* list = m_form.get<cmbingrsql>(QStringLiteral("cmbccodmoneda"));
    list->setRowSource(free, {QStringLiteral("cdescmoned")}, QStringLiteral("ccodmoneda"));
    list->setCurrentIndex(free.isEmpty() ? -1 : 0);
    m_form.setValue(kAccount, QString());
    findChild<QLineEdit*>(QStringLiteral("txtcdescripci"))->clear();
    m_form.setAllEnabled(true);
    m_form.setFieldEnabled(QStringLiteral("txtcdescripci"), false);
    setFocusTo(list);
}

void cafpefetra::met_actuobjsmod() {
    m_form.setAllEnabled(true);
    m_form.setFieldEnabled(QStringLiteral("cmbccodmoneda"), false);
    m_form.setFieldEnabled(QStringLiteral("txtcdescripci"), false);
    setFocusTo(m_form.widget(QStringLiteral("Txtccuentacon")));
}

bool cafpefetra::leaveAccount() {
    if (m_form.value(kAccount).toString().trimmed().isEmpty()) return true;
    const QString d = met_busca_desc_cta(m_form.value(kAccount).toString());
    if (!d.isEmpty()) findChild<QLineEdit*>(QStringLiteral("txtcdescripci"))->setText(d);
    return true;
}

bool cafpefetra::met_validsalvar() {
    if (m_form.value(kCurrency).toString().trimmed().isEmpty()) {
        Dialogs::current().message(QStringLiteral("Debe seleccionar un tipo de moneda"), kMissingTitle,
                                   Dialogs::Icon::Information);
        setFocusTo(m_form.widget(QStringLiteral("cmbccodmoneda")));
        return false;
    }
    const QString account = m_form.value(kAccount).toString().trimmed();
    if (account.isEmpty() || met_busca_desc_cta(account).isEmpty()) {
        Dialogs::current().message(QStringLiteral("El número de cuenta no está definido"), kMissingTitle,
                                   Dialogs::Icon::Information);
        setFocusTo(m_form.widget(QStringLiteral("Txtccuentacon")));
        return false;
    }
    return true;
}

bool cafpefetra::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    const QString currency = m_form.value(kCurrency).toString().trimmed();
    const QString account = m_form.value(kAccount).toString().trimmed();
    s.vpbc_insertabla = {{kCurrency, currency}, {kAccount, account}};
    s.vpbc_updattabla = {{kAccount, account}};
    if (a == MaintenanceAction::Insert) s.vpbc_conditabla = {{kCurrency, currency}};
    s.vpbc_llaveactua = {currency};
    return true;
}

void cafpefetra::onSearch() {
    BusquedaSpec s{QStringLiteral("caefectran e JOIN comoneda m ON m.ccodmoneda = e.ccodmoneda"),
                   QStringLiteral("e.ccodmoneda,m.cdescmoned,e.ccuentacon"),
                   QStringLiteral("Código Moneda,Descripción Moneda,Cuenta Contable"), QStringLiteral("95,200,200"), 3,
                   QStringLiteral("e.ccodmoneda"), QStringLiteral("Buscar Monedas"), {}, {}};
    const std::optional<Value> key = BUSQUEDAS::pick(this, s);
    if (!key) return;
    m_grp->vpbc_valorllave = {*key};
    m_grp->met_actbusqueda({*key});
}
