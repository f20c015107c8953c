#include "crfpparcon.h"

#include "CreditCatalogue.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/txtcuecont.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/frmbuscuen.h"
#include "schema/credit/CreditCatalogues.h"

namespace {

const QString kTable = QStringLiteral("crconcepto");

CatalogueSpec accountSpec() {
    using namespace credit;
    CatalogueSpec s;
    s.screen = QStringLiteral("crfpparcon");
    s.table = kTable;
    s.keyColumn = QStringLiteral("ccodconcep");
    s.keyWidth = 4;
    s.descritabla = QStringLiteral("Código de concepto");
    s.columnDefs = &schema::credit::conceptColumns();
    Field account{QStringLiteral("Txtccuentacon"), QStringLiteral("Cuenta contable"), FieldKind::Account, 35, {},
                  QStringLiteral("ccuentacon")};
    account.extra = QStringLiteral("desc");
    s.fields = {
        {QStringLiteral("txtccodconcep"), QStringLiteral("Código del concepto"), FieldKind::Text, 4, {}, s.keyColumn},
        {QStringLiteral("txtcdetaconce"), QStringLiteral("Descripción del concepto"), FieldKind::Text, 30, {},
         QStringLiteral("cdetaconce")},
        account,
    };
    s.columns = {s.keyColumn, QStringLiteral("cdetaconce"), QStringLiteral("cnormaglob"), QStringLiteral("nconsecnom"),
                 QStringLiteral("ccuentacon")};
    s.updateColumns = {QStringLiteral("cdetaconce"), QStringLiteral("ccuentacon")};
    s.lockedFields = {QStringLiteral("txtcdetaconce")};
    s.untrimmedColumns = {QStringLiteral("cdetaconce")};   // written back as shown
    s.emptyCode = {QStringLiteral("El código del concepto está vacio"), kMissingTitle};
    s.requiredEach = {{QStringLiteral("cdetaconce"),
                       {QStringLiteral("La descripción del concepto está vacio"), kMissingTitle}}};
    s.groupPrint = true;
    return s;
}

}  // namespace

crfpparcon::crfpparcon(QWidget* parent) : CatalogueScreen(accountSpec(), parent) {
    setWindowTitle(QStringLiteral("Cuentas de Conceptos"));
    grp()->setButtonVisible(MaintenanceGroup::New, false);
    grp()->setButtonEnabled(MaintenanceGroup::New, false);
    grp()->setButtonVisible(MaintenanceGroup::Delete, false);
    grp()->setButtonEnabled(MaintenanceGroup::Delete, false);
    m_account = control<txtcuecont>(QStringLiteral("Txtccuentacon"));
    m_description = findChild<QLineEdit*>(QStringLiteral("txtdesccuentacon"));
    m_description->setObjectName(QStringLiteral("txtcdescripci"));
    auto* button = findChild<botonbuscacuenta*>(QStringLiteral("cmdccuentacon"));
    button->setObjectName(QStringLiteral("cmdBuscar"));
    button->setLookup([this] { openAccountLookup(); });
    m_account->setValid([this] { return leaveAccount(); });
    grp()->setButtonVisible(MaintenanceGroup::Search, true);
    grp()->setButtonEnabled(MaintenanceGroup::Search, true);
    buildLookups();
}

crfpparcon::~crfpparcon() = default;

frmbusquesql* crfpparcon::conceptLookup() const { return m_conceptLookup.get(); }
frmbuscuen* crfpparcon::accountLookup() const { return m_accountLookup.get(); }

void crfpparcon::buildLookups() {
    // Windows of their own (not children), so that showing one can disable this form.
    m_conceptLookup = std::make_unique<frmbusquesql>();
    frmbusquesql& c = *m_conceptLookup;
    c.setObjectName(QStringLiteral("crfbusca_concepto"));
    c.setWindowFlag(Qt::WindowStaysOnTopHint);
    c.rowLimit = 25;
    c.prp_nombretabla = kTable;
    c.prp_campostabla = QStringLiteral("ccodconcep,cdetaconce");
    c.prp_llaveprinci = QStringLiteral("ccodconcep");
    c.prp_ordentablas = QStringLiteral("ccodconcep");
    c.prp_aliastablac = QStringLiteral("curbuscacodconcep_0603");
    c.prp_captionform = QStringLiteral("Busca Código de Concepto");
    // mat_orden
    c.setOrderList({{QStringLiteral("Código del concepto"), QStringLiteral("cCodconcep")},
                    {QStringLiteral("Descripción del concepto"), QStringLiteral("cdetaconce")}});
    c.setGridColumns({QStringLiteral("Código de concepto"), QStringLiteral("Descripción del concepto")}, {110, 300});
    connect(&c, &frmbusquesql::keyAccepted, this, [this](const Value& key) { grp()->met_actbusqueda({key}); });

    m_accountLookup = std::make_unique<frmbuscuen>();
    frmbuscuen& a = *m_accountLookup;
    a.setObjectName(QStringLiteral("crfbuscacta"));
    a.prp_aliastablac = QStringLiteral("curbuscarcta_603");
    a.prp_captionform = QStringLiteral("Busca Cuenta Contable");
    a.filtro_cuenta = QStringLiteral("cauxiliarc = ?");
    a.filtro_params = {QStringLiteral("S")};
    a.setGridColumns({QStringLiteral("Número de cuenta"), QStringLiteral("Descripción de la cuenta")}, {150, 300});
    connect(&a, &frmbusquesql::keyAccepted, this, [this](const Value& key) {
        m_account->setValue(key.toString());
        m_description->setText(m_accountLookup->results().value(QStringLiteral("cdescripci")).toString());
    });
    // Queued: the screen is enabled again first.
    connect(&a, &QDialog::finished, this, [this] { setFocusTo(m_account); }, Qt::QueuedConnection);
}

bool crfpparcon::load() {
    met_mascaracta();
    m_conceptLookup->setDataSession(&session());
    m_accountLookup->setDataSession(&session());
    return true;
}

bool crfpparcon::init() {
    // mat_ordencta: the number under the account mask, the description without one.
    m_accountLookup->setOrderList({{QStringLiteral("Número de cuenta"), QStringLiteral("ccuentacon"), prp_mascara_cta,
                                    int(prp_mascara_cta.size())},
                                   {QStringLiteral("Descripción de la cuenta"), QStringLiteral("cdescripci")}});
    // Each look-up reads its first rows now and waits hidden; one that cannot start
    // (it said why) leaves the screen usable.
    m_conceptLookup->init();
    m_accountLookup->init();
    return true;
}

void crfpparcon::unload() {
    m_conceptLookup->close();
    m_accountLookup->close();
}

bool crfpparcon::met_mascaracta() {
    if (credit::readAccountMask(&prp_mascara_cta)) return true;
    Dialogs::current().message(QStringLiteral("No pudo establecer comunicación con el Servidor "), QStringLiteral("Error"));
    return false;
}

QString crfpparcon::met_busca_desc_cta(const QString& account) { return credit::accountDescription(account, false); }

void crfpparcon::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    m_description->setText(met_busca_desc_cta(m_account->value()));
}

bool crfpparcon::leaveAccount() {
    const QString account = m_account->value();
    if (account.isEmpty()) return true;
    const QString description = met_busca_desc_cta(account);
    if (description.isEmpty())
        Dialogs::current().message(QStringLiteral("No está definida la cuenta") + m_account->text(), QStringLiteral("Error"));
    else
        m_description->setText(description);
    return true;
}

void crfpparcon::onSearch() {
    frmbusquesql& c = *m_conceptLookup;
    c.vpbc_condictabl.clear();
    c.vpbc_condicparams.clear();
    c.chooseOrder(c.prp_indicstabla - 1);
    c.showFor(this);
}

void crfpparcon::openAccountLookup() {
    frmbuscuen& a = *m_accountLookup;
    a.vpbc_condictabl = a.filtro_cuenta;
    a.vpbc_condicparams = a.filtro_params;
    a.chooseOrder(a.prp_indicstabla - 1);
    a.showFor(this);
}

// Only a posting account may carry the concept's credit transactions; an empty account
// is left empty.
bool crfpparcon::moreSaveChecks() {
    const QString account = m_account->value();
    if (!account.isEmpty() && credit::accountDescription(account, true).isEmpty()) {
        Dialogs::current().message(QStringLiteral("El número de cuenta no está definido"), credit::kMissingTitle,
                                   Dialogs::Icon::Information);
        setFocusTo(m_account);
        return false;
    }
    return true;
}
