#include "defpcargos.h"

#include "CatalogueFields.h"
#include "ProductListings.h"
#include "defpvarixc.h"

#include "clases/controls/TransientNotice.h"
#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/ProductsColumns.h"
#include "services/GlobalState.h"
#include "services/LedgerAccounts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using products::field;

const QString kCode = QStringLiteral("txtcodigo");
const QString kDescription = QStringLiteral("txtdescripci");
const QString kOperator = QStringLiteral("opgoperadora");
const QString kKind = QStringLiteral("opgutiliza");
const QString kPercentage = QStringLiteral("txtporcentaje");
const QString kAmount = QStringLiteral("txtmonto");
const QString kBase = QStringLiteral("opgaplica");
const QString kAccount = QStringLiteral("txtcuenta");
const QString kInterestAccount = QStringLiteral("txtcuenta2");
const QString kObservations = QStringLiteral("EdtObserva");
const QString kMembersLiquidation = QStringLiteral("ckliquida");
const QString kProductsLiquidation = QStringLiteral("chkcaplaulipr");
const QString kModifiable = QStringLiteral("chkcmodificar");
const QString kSummarized = QStringLiteral("chkcaplintres");
const QString kBaseSalary = QStringLiteral("chkcvariaxaho");
const QString kInvoice = QStringLiteral("chkcgenerfact");
const QString kMessage = QStringLiteral("Mensaje");
const QString kSystem = QStringLiteral("Mensaje del sistema");
constexpr int kPercentageOption = 1, kAmountOption = 2;
constexpr int kObservationsLength = 250;

// The five base flags, in the order of the options.
const QStringList& baseColumns() {
    static const QStringList columns{QStringLiteral("caplisaldo"), QStringLiteral("caplicuota"), QStringLiteral("capliinter"),
                                     QStringLiteral("caplintmov"), QStringLiteral("caplimovim")};
    return columns;
}

const std::vector<schema::ColumnDef>& chargeColumns() {
    static const std::vector<schema::ColumnDef> all = [] {
        std::vector<schema::ColumnDef> c = schema::products::chargeRecord();
        const auto& optional = schema::products::chargeOptionalRecord();
        c.insert(c.end(), optional.begin(), optional.end());
        return c;
    }();
    return all;
}

CatalogueSpec charges(const Installation& in) {
    CatalogueSpec s = products::fourDigitCatalogue(QStringLiteral("defpcargos"), QStringLiteral("Tipos de Cargos"),
                                                   QStringLiteral("decargosdec"), QStringLiteral("ccodcargos"));
    const Field op = products::signOption(kOperator, QStringLiteral("coperadore"));
    Field kind = field(kKind, QStringLiteral("Utiliza:"), FieldKind::Option, 0, {});
    kind.options = {QStringLiteral("Porcentaje"), QStringLiteral("Monto")};
    Field percentage =
        field(kPercentage, QStringLiteral("Porcentaje:"), FieldKind::Amount, 0, QStringLiteral("nmtoporcen"), true);
    percentage.mask = in.isClient({"0444"}) ? QStringLiteral("999.999") : QStringLiteral("999.99");
    Field fixedAmount = field(kAmount, QStringLiteral("Monto:"), FieldKind::Amount, 0, QStringLiteral("nmontomtos"), true);
    Field base = field(kBase, QStringLiteral("Aplica Sobre:"), FieldKind::Option, 0, {});
    base.options = {QStringLiteral("Saldo + Int."), QStringLiteral("Cuota"), QStringLiteral("Intereses (Saldo)"),
                    QStringLiteral("Intereses (Movs.)"), QStringLiteral("Movimiento")};
    Field account = field(kAccount, QStringLiteral("Cuenta Contable:"), FieldKind::Account, 0, QStringLiteral("ccuentacon"));
    account.buttonName = QStringLiteral("Command1");
    Field interest =
        field(kInterestAccount, QStringLiteral("Cta. Cont. Intereses:"), FieldKind::Account, 0, QStringLiteral("ccuentaint"));
    interest.buttonName = QStringLiteral("Command2");
    s.fields = {
        field(kCode, QStringLiteral("Código Tipo Cargo:"), FieldKind::Text, 4, QStringLiteral("ccodcargos")),
        field(kDescription, QStringLiteral("Desc. del Cargo:"), FieldKind::Text, 30, QStringLiteral("cdescripci")),
        op,
        kind,
        percentage,
        fixedAmount,
        base,
        account,
        interest,
        field(kObservations, QStringLiteral("Observaciones"), FieldKind::Memo, kObservationsLength,
              QStringLiteral("cobservaci")),
        field(kMembersLiquidation, QStringLiteral("Aplicación automática en la liquidación de asociados."), FieldKind::Check,
              0, QStringLiteral("ccalculiqu")),
        field(kProductsLiquidation, QStringLiteral("Aplicación automática en la liquidación de productos"), FieldKind::Check,
              0, QStringLiteral("caplaulipr")),
        field(kModifiable, QStringLiteral("Permite modificar cargo al liquidar productos"), FieldKind::Check, 0,
              QStringLiteral("cmodificar")),
        field(kSummarized, QStringLiteral("Aplicación automática en el cálculo de interés resumido"), FieldKind::Check, 0,
              QStringLiteral("caplintres")),
        field(kBaseSalary, QStringLiteral("Utiliza salario base"), FieldKind::Check, 0, QStringLiteral("cvariaxaho")),
        field(kInvoice, QStringLiteral("Genera factura electrónica"), FieldKind::Check, 0, QStringLiteral("cgenerfact")),
    };
    s.columns = defpcargos::columnsOf(in);
    s.updateColumns = s.columns;
    s.descritabla = QStringLiteral("Tipos de Cargos");
    s.emptyCode = {QStringLiteral("El código del cargo no puede quedar vacío ni ser 0000, Favor Verificar"), kMessage};
    s.dependants = {{QStringLiteral("dederecarg"), QStringLiteral("ccodcargos")}};
    s.refusal = {QStringLiteral("El tipo de cargo no puede ser borrado"), QStringLiteral("Inconsistencia al Borrar"),
                 Dialogs::Icon::Exclamation};
    s.search = {QStringLiteral("decargosdec"), QStringLiteral("ccodcargos,cdescripci"),
                QStringLiteral("Código del Cargo,Descripción"), QStringLiteral("195,300"), 2, QStringLiteral("ccodcargos"),
                QStringLiteral("Busqueda de los Tipos de Cargos")};
    s.printsOwn = true;
    return s;
}

}  // namespace

QStringList defpcargos::columnsOf(const Installation& in) {
    QStringList columns = schema::columnNames(schema::products::chargeRecord());
    for (const QString& c : schema::products::chargeOptionalColumns())
        if (in.hasColumn(QStringLiteral("decargosdec"), c)) columns << c;
    return columns;
}

defpcargos::defpcargos(QWidget* parent, const Installation& in)
    : CatalogueScreen(charges(in), parent), m_in(in), m_threeDecimals(in.isClient({"0444"})) {
    setWindowModality(Qt::ApplicationModal);
    fields()->setColumns(&chargeColumns());
    const QStringList present = spec().columns;
    prp_eaplintres = present.contains(QStringLiteral("caplintres")) ? QStringLiteral("S") : QStringLiteral("N");
    prp_creformafi = present.contains(QStringLiteral("cvariaxaho")) ? QStringLiteral("S") : QStringLiteral("N");
    prp_cgenerfact = present.contains(QStringLiteral("cgenerfact")) ? QStringLiteral("S") : QStringLiteral("N");

    // "..." beside "Utiliza salario base".
    auto* baseSalary = control<checkboxqx>(kBaseSalary);
    QGridLayout* grid = fields()->grid();
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(baseSalary), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(baseSalary);
    auto* line = new QWidget(fields()->container());
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(baseSalary);
    cmdcvariaxaho = new QPushButton(QStringLiteral("..."), line);
    cmdcvariaxaho->setObjectName(QStringLiteral("cmdcvariaxaho"));
    cmdcvariaxaho->setToolTip(QStringLiteral("Configurar rango de cargos sobre salario base"));
    cmdcvariaxaho->setAutoDefault(false);
    cmdcvariaxaho->setFixedWidth(cmdcvariaxaho->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 18);
    h->addWidget(cmdcvariaxaho);
    h->addStretch(1);
    grid->addWidget(line, row, column, rowSpan, columnSpan);
    setTabOrder(baseSalary, cmdcvariaxaho);

    fields()->setShown(kSummarized, prp_eaplintres == u'S');
    fields()->setShown(kBaseSalary, prp_creformafi == u'S');
    cmdcvariaxaho->setVisible(prp_creformafi == u'S');
    fields()->setShown(kInvoice, prp_cgenerfact == u'S');

    connect(control<optiongroupqx>(kBase), &optiongroupqx::userChanged, this, [this] { baseChosen(); });
    connect(control<optiongroupqx>(kKind), &optiongroupqx::userChanged, this, [this] {
        setKind(control<optiongroupqx>(kKind)->value(), true);
    });
    connect(baseSalary, &checkboxqx::userChanged, this, [this] { baseSalaryClicked(); });
    installValid(baseSalary, [this] {
        baseSalaryLeft();
        return true;
    });
    connect(cmdcvariaxaho, &QPushButton::clicked, this, [this] { openRanges(); });
    for (const QString& name : {kAccount, kInterestAccount}) {
        auto* search = qobject_cast<botonbuscacuenta*>(
            findChild<QPushButton*>(name == kAccount ? QStringLiteral("Command1") : QStringLiteral("Command2")));
        control<txtcuecont>(name)->setValid([search] {
            search->searchUnlessPosting();
            return true;
        });
    }
    control<txtdetalle>(kPercentage)->setValid([this] { return percentageLeft(); });
    control<txtdetalle>(kAmount)->setValid([this] { return amountLeft(); });
}

// ---------------------------------------------------------------------------- state

int defpcargos::base() const { return control<optiongroupqx>(kBase)->value(); }
bool defpcargos::isPercentage() const { return control<optiongroupqx>(kKind)->value() != kAmountOption; }

void defpcargos::setKind(int kind, bool focus) {
    FillScope fill;
    control<optiongroupqx>(kKind)->setValue(kind);
    const bool percentage = kind != kAmountOption;
    auto* pct = control<txtdetalle>(kPercentage);
    auto* amount = control<txtdetalle>(kAmount);
    (percentage ? amount : pct)->setValue(Decimal());
    fields()->setShown(kPercentage, percentage);
    fields()->setShown(kAmount, !percentage);
    if (focus) setFocusTo(percentage ? static_cast<QWidget*>(pct) : amount);
}

void defpcargos::setInterestAccountOpen(bool open) {
    if (!open) control<txtcuecont>(kInterestAccount)->clear();
    fields()->setFieldEnabled(kInterestAccount, open);
}

void defpcargos::baseChosen() {
    const int chosen = base();
    if (!m_editing) return;
    auto* op = control<optiongroupqx>(kOperator);
    if (isInterest(chosen)) {
        const std::optional<bool> editable = ledgeraccounts::auxiliariesMayChangeAccounts();
        if (!editable) {   // the switch could not be read: the charge stays as it was
            FillScope fill;
            control<optiongroupqx>(kBase)->setValue(m_base);
            return;
        }
        m_base = chosen;
        op->setValue(2);
        setKind(kPercentageOption, false);
        fields()->setFieldEnabled(kKind, false);
        setInterestAccountOpen(*editable);
        setFocusTo(control<txtdetalle>(kPercentage));
        return;
    }
    m_base = chosen;
    op->setValue(chosen == Quota ? 1 : 2);
    fields()->setFieldEnabled(kKind, true);
    setInterestAccountOpen(false);
    if (chosen == Quota) setFocusTo(control<txtcuecont>(kAccount));
}

// ---------------------------------------------------------------------------- callbacks

void defpcargos::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    const Cursor& r = grp()->row();
    auto flag = [&r](const QString& column) { return r.value(column).toString().trimmed() == QLatin1String("S"); };
    setKind(flag(QStringLiteral("cutilporce")) ? kPercentageOption : kAmountOption, false);
    int shown = NoBase;
    for (int i = 0; i < baseColumns().size() && shown == NoBase; ++i)
        if (flag(baseColumns()[i])) shown = i + 1;
    control<optiongroupqx>(kBase)->setValue(shown);
    m_base = shown;
    if (!isInterest(shown)) control<txtcuecont>(kInterestAccount)->clear();
    cmdcvariaxaho->setEnabled(flag(QStringLiteral("cvariaxaho")));
}

void defpcargos::met_desactvobjs() {
    CatalogueScreen::met_desactvobjs();
    m_editing = false;
    cmdcvariaxaho->setEnabled(control<checkboxqx>(kBaseSalary)->isChecked());
}

void defpcargos::met_actuobjsinc() {
    m_accountsEditable = ledgeraccounts::accountsEditable();
    m_editing = true;
    fields()->clear();
    fields()->setAllEnabled(false);
    for (const QString& name : {kCode, kDescription, kPercentage, kAmount, kKind, kBase, kMembersLiquidation,
                                kObservations, kProductsLiquidation, kModifiable, kSummarized, kBaseSalary, kInvoice})
        fields()->setFieldEnabled(name, true);
    control<optiongroupqx>(kOperator)->setValue(2);
    control<optiongroupqx>(kBase)->setValue(Balance);
    m_base = Balance;
    setKind(kPercentageOption, false);
    setInterestAccountOpen(false);
    fields()->setFieldEnabled(kAccount, m_accountsEditable);
    cmdcvariaxaho->setEnabled(false);
    setFocusTo(codeBox());
}

void defpcargos::met_actuobjsmod() {
    m_accountsEditable = ledgeraccounts::accountsEditable();
    m_editing = true;
    for (const QString& name : {kDescription, kObservations, kMembersLiquidation, kProductsLiquidation, kModifiable,
                                kSummarized, kBaseSalary})
        fields()->setFieldEnabled(name, true);
    fields()->setFieldEnabled(isPercentage() ? kPercentage : kAmount, true);
    fields()->setFieldEnabled(kAccount, m_accountsEditable);
    fields()->setFieldEnabled(kInterestAccount, m_accountsEditable && isInterest(base()));
    const bool baseSalary = control<checkboxqx>(kBaseSalary)->isChecked();
    cmdcvariaxaho->setEnabled(baseSalary);
    fields()->setFieldEnabled(kInvoice, !baseSalary);
    setFocusTo(control<txttexcarc>(kDescription));
}

CatalogueScreen::CodeOutcome defpcargos::checkCode(const QString& code) {
    Connection* c = dbOrNull();
    Cursor found;
    if (!c || !c->execTolerant(QStringLiteral("SELECT 1 FROM decargosdec WHERE ccodcargos = ?"), {code}, &found)
        || found.isEmpty())
        return CodeOutcome::Accept;
    Dialogs::current().message(QStringLiteral("El Codigo ya Existe"), kMessage, Dialogs::Icon::Information);
    control<txttexcarc>(kCode)->clear();
    return CodeOutcome::Refuse;
}

bool defpcargos::percentageLeft() {
    const Decimal v = control<txtdetalle>(kPercentage)->value();
    if (v < Decimal() || v >= Decimal(100))
        TransientNotice::show(control<txtdetalle>(kPercentage),
                              QStringLiteral("El monto del porcentaje debe ser mayor ó igual a 0 y menor a 100"));
    return true;
}

bool defpcargos::amountLeft() {
    if (control<txtdetalle>(kAmount)->value() <= Decimal())
        TransientNotice::show(control<txtdetalle>(kAmount), QStringLiteral("El monto debe ser mayor a 0 "));
    return true;
}

bool defpcargos::refuse(const QString& text, const QString& title) {
    Dialogs::current().message(text, title, Dialogs::Icon::Information);
    return false;
}

bool defpcargos::moreSaveChecks() {
    const QString account = control<txtcuecont>(kAccount)->value().trimmed();
    const QString interest = control<txtcuecont>(kInterestAccount)->value().trimmed();
    const QString wrongAccount = QStringLiteral("Existe alguna Cuenta Contable Incorrecta");
    if (!account.isEmpty() && !ledgeraccounts::isPostingAccount(account)) return refuse(wrongAccount, kMessage);
    if (!interest.isEmpty() && !ledgeraccounts::isPostingAccount(interest)) return refuse(wrongAccount, kMessage);
    if (isPercentage()) {
        const Decimal pct = control<txtdetalle>(kPercentage)->value();
        if (pct < Decimal() || pct >= Decimal(100))
            return refuse(QStringLiteral("El porcentaje ingresado está fuera de rango."), kMessage);
    } else if (control<txtdetalle>(kAmount)->value() <= Decimal()) {
        return refuse(QStringLiteral("EL MONTO DIGITADO DEBE SER MAYOR A CERO"), kMessage);
    }
    if (prp_eaplintres == u'S' && control<checkboxqx>(kSummarized)->isChecked()) {
        if (!isPercentage())
            return refuse(QStringLiteral("Para aplicar en el proceso de cálculo de interés resumido el cargo debe utilizar "
                                         "porcentaje."),
                          kSystem);
        if (base() != InterestBalance)
            return refuse(QStringLiteral("Para aplicar en el proceso de cálculo de interés resumido el cargo debe aplicar "
                                         "sobre Intereses (Saldo)."),
                          kSystem);
        if (interest.isEmpty())
            return refuse(QStringLiteral("Estimado usuario, para aplicar el cargo en el proceso de cálculo de interés "
                                         "resumido debe seleccionar la cuenta contable de intereses."),
                          kSystem);
        if (!ledgeraccounts::isPostingAccount(interest))
            return refuse(QStringLiteral("Estimado usuario, La cuenta contable de intereses seleccionada es incorrecta. "),
                          kSystem);
        if (interest == account)
            return refuse(QStringLiteral("Estimado usuario, para aplicar el cargo en el proceso de cálculo de interés "
                                         "resumido la cuenta contable de intereses no debe ser igual a la cuenta contable "
                                         "ya asignada al cargo."),
                          kSystem);
    }
    if (prp_creformafi == u'S' && control<checkboxqx>(kBaseSalary)->isChecked() && !isPercentage())
        return refuse(QStringLiteral("Si utiliza tasa escalonada sobre salario base el cargo solo pude ser de tipo "
                                     "porcentual."),
                      kSystem);
    return true;
}

bool defpcargos::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    const bool ok = CatalogueScreen::met_actusentsql(s, a);
    m_editing = false;
    return ok;
}

Value defpcargos::columnValue(const QString& column) const {
    const QString c = column.toLower();
    const auto yes = [](bool on) { return Value(on ? QStringLiteral("S") : QStringLiteral("N")); };
    if (c == QLatin1String("coperadore"))
        return Value(control<optiongroupqx>(kOperator)->value() == 1 ? QStringLiteral("+") : QStringLiteral("-"));
    if (c == QLatin1String("cutilporce")) return yes(isPercentage());
    if (c == QLatin1String("cutilmonto")) return yes(!isPercentage());
    if (c == QLatin1String("nmtoporcen"))
        return isPercentage() ? Value(control<txtdetalle>(kPercentage)->value().rounded(m_threeDecimals ? 3 : 2))
                              : Value(Decimal());
    if (c == QLatin1String("nmontomtos"))
        return isPercentage() ? Value(Decimal()) : Value(control<txtdetalle>(kAmount)->value().rounded(2));
    if (const int i = int(baseColumns().indexOf(c)); i >= 0) return yes(base() == i + 1);
    if (c == QLatin1String("ccuentaint"))
        return isInterest(base()) ? CatalogueScreen::columnValue(column) : Value(QString());
    if (c == QLatin1String("cobservaci"))
        return Value(control<QPlainTextEdit>(kObservations)->toPlainText().left(kObservationsLength).trimmed());
    // Invoicing and base salary exclude each other.
    if (c == QLatin1String("cgenerfact") && control<checkboxqx>(kBaseSalary)->isChecked()) return yes(false);
    return CatalogueScreen::columnValue(column);
}

bool defpcargos::met_procposbor(MaintenanceAction) {
    // The ranges over base salary go with the charge, in its transaction.
    if (db().exec(QStringLiteral("DELETE FROM devariaxca WHERE ccodigocar = ?"),
                  {grp()->row().value(QStringLiteral("ccodcargos")).toString()}))
        return true;
    setInconsistency(QStringLiteral("Se produjo una inconsistencia al borrar los rangos de cargos sobre salario base."),
                     kSystem, Dialogs::Icon::Stop);
    return false;
}

// ---------------------------------------------------------------------------- base salary

void defpcargos::baseSalaryClicked() {
    const bool on = control<checkboxqx>(kBaseSalary)->isChecked();
    if (on && !control<txttexcarc>(kCode)->value().trimmed().isEmpty()) {
        cmdcvariaxaho->setEnabled(true);
        openRanges();   // unticks the box again while the charge is not saved
    } else if (!on) {
        cmdcvariaxaho->setEnabled(false);
    }
    // Invoicing and base salary exclude each other as soon as the box changes, not only
    // when it is left, so that a save from the box itself keeps them apart.
    baseSalaryLeft();
}

void defpcargos::baseSalaryLeft() {
    if (prp_cgenerfact != u'S' || !m_editing) return;
    const bool on = control<checkboxqx>(kBaseSalary)->isChecked();
    if (on) control<checkboxqx>(kInvoice)->setChecked(false);
    fields()->setFieldEnabled(kInvoice, !on);
}

void defpcargos::openRanges() {
    const QString c = code();
    Connection* conn = dbOrNull();
    Cursor found;
    const bool saved = conn && !c.isEmpty()
                       && conn->execTolerant(QStringLiteral("SELECT 1 FROM decargosdec WHERE ccodcargos = ?"), {c}, &found)
                       && !found.isEmpty();
    if (!saved) {
        Dialogs::current().message(QStringLiteral("Estimado usuario:\n\nPara configurar los rangos de cargos sobre el "
                                                  "salario base, previamente se debe salvar el cargo. "),
                                   kSystem, Dialogs::Icon::Exclamation);
        {
            FillScope fill;
            control<checkboxqx>(kBaseSalary)->setChecked(false);
        }
        cmdcvariaxaho->setEnabled(false);
        baseSalaryLeft();
        return;
    }
    defpvarixc ranges(this);
    if (ranges.start()) ranges.exec();
}

// ---------------------------------------------------------------------------- search, print

void defpcargos::onSearch() {
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec().search);
    if (!key) return;
    {
        FillScope fill;
        control<txttexcarc>(kCode)->setValue(key->toString());
    }
    grp()->met_actbusqueda({*key});
}

void defpcargos::onPrint() {
    if (m_listing) {
        m_listing->raise();
        return;
    }
    auto* l = new defrcargos(this, m_in);
    l->setAttribute(Qt::WA_DeleteOnClose);
    if (!l->start()) {
        delete l;
        return;
    }
    m_listing = l;
    l->show();
}
